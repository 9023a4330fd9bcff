/*
 * Turns the conditions of a bill query into SQL fragments with bound values, and reads a posted
 * bill's header by column position. QueryKeyCondition and QueryFilters append to the same kind of
 * Params list, so a statement must contain their fragments in the order the functions were called.
 */
#include "bill_query_logic.h"

#include <QSqlQuery>

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

QString QueryKeyPattern(const BillQuery& q) {
    return LikeContains(SanitizeSqlText(q.key.trimmed()));
}

// With a partner taken, one value is appended; otherwise the same pattern is appended once per
// column, two columns giving two placeholders and two values. likeColumns must not be empty then,
// or the condition would be a bare "()".
QString QueryKeyCondition(const BillQuery& q, const QString& codeColumn,
                          const QStringList& likeColumns, Params* params) {
    if (!q.keyCode.isEmpty()) {
        *params << q.keyCode;
        return codeColumn + QStringLiteral("=?");
    }
    const QString k = QueryKeyPattern(q);
    QStringList parts;
    for (const QString& column : likeColumns) {
        *params << k;
        // A null column counts as empty text, so that an empty key, which any text contains, also
        // finds rows where the column is null.
        parts << QStringLiteral("coalesce(") + column + QStringLiteral(",'') like ? escape '\\'");
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Each fragment begins with " and ", so the text must follow an existing condition. With "d." and
// both filters set it is " and d.ck_sn=? and d.a_name=?", the warehouse value first.
QString QueryFilters(const BillQuery& q, const QString& alias, Params* params) {
    QString sql;
    if (!q.ckSn.isEmpty()) {
        sql += QStringLiteral(" and ") + alias + QStringLiteral("ck_sn=?");
        *params << q.ckSn;
    }
    if (!q.operatorName.isEmpty()) {
        sql += QStringLiteral(" and ") + alias + QStringLiteral("a_name=?");
        *params << q.operatorName;
    }
    return sql;
}

BillHeader ReadPostedHeader(const QString& sql, const QString& billNo) {
    BillHeader h;
    QSqlQuery& q = OpenSelect(sql, {billNo});
    if (q.next()) {
        h.billNo = ValueText(q.value(0));
        h.partnerSn = ValueText(q.value(1));
        h.partnerName = ValueText(q.value(2));
        h.ckSn = ValueText(q.value(3));
        h.ckName = ValueText(q.value(4));
        h.date = ValueText(q.value(5));
        h.userSn = ValueText(q.value(6));
        h.userName = ValueText(q.value(7));
        h.note = ValueText(q.value(8));
        h.due = q.value(9).toDouble();
        h.paid = q.value(10).toDouble();
    }
    q.finish();
    return h;
}

BillQuery ApplySearchChoice(const BillSearchChoice& choice) {
    BillQuery q;
    q.date1 = choice.date1;
    q.date2 = choice.date2;
    q.key = choice.partnerText.trimmed();
    q.keyCode = choice.partnerSn;
    q.ckSn = SearchWarehouseFilter(choice);
    q.operatorName = SearchOperatorFilter(choice);
    return q;
}

}  // namespace jxc
