/*
 * Builds the SQL text of the statistics windows and the values bound to it; nothing here runs a
 * statement. A function given a Params list adds its values in the order its question marks stand
 * in the text, so fragments must be joined in the order they were built. StatStoredBillSql clears
 * the list first, as it returns a whole statement, and StatLinesByKind repeats what the list
 * already holds, so it has to come after the conditions.
 */
#include "stat_support_logic.h"

#include "shortcode.h"

namespace jxc {

// SQLite refuses to prepare a statement whose "indexed by" names an index that is gone or
// unusable, so a renamed index must be renamed here too. The alias a is what StatLinesByKind
// builds its kind test on.
QString StatMovementRows() {
    return QStringLiteral(
        "jxc_goodslist a indexed by "
        "ix_jxc_goodslist_gl_flag_gl_kdrq_g_sn_ck_sn_gl_sl_gl_zje_gl_lr");
}

QString StatMovementRowsByDate() {
    return QStringLiteral("jxc_goodslist a indexed by ix_jxc_goodslist_gl_kdrq");
}

QString StatMovementRowsByGoods() {
    return QStringLiteral(
        "jxc_goodslist a indexed by ix_jxc_goodslist_g_sn_gl_kdrq_gl_flag_gl_sl_gl_zje_gl_lr");
}

QString StatLinesByKind(const QString& select, const QString& both, const QStringList& kinds,
                        const QString& order, Params* params) {
    if (!select.contains(both) || kinds.size() < 2)
        return select + QStringLiteral(" order by ") + order;
    // Copied before the loop because the list grows inside it. The first arm uses the values
    // already there; a period of two values and two kinds ends as from, to, from, to.
    const Params one = *params;
    QStringList arms;
    for (const QString& kind : kinds) {
        arms << QString(select).replace(both, QStringLiteral("a.gl_flag='%1'").arg(kind));
        if (arms.size() > 1)
            for (const QVariant& v : one) params->append(v);
    }
    // The order's terms are the first arm's result expressions ("a.id"), which a compound
    // accepts where a bare name ("id") would be ambiguous beside a joined table.
    return arms.join(QStringLiteral(" union all ")) + QStringLiteral(" order by ") + order;
}

QString StatClassCondition(const QString& goodsAlias, const QString& classCode, Params* params) {
    if (classCode.isEmpty()) return {};
    // A prefix test: subclasses count under the chosen class, a code that merely holds the
    // digits further on does not.
    *params << static_cast<int>(classCode.size()) << classCode;
    // For "0102" the values are 4 and "0102", length first as in the text: "010203" passes, "0301"
    // does not.
    return QStringLiteral(" and substr(%1.gc_sn,1,?)=?").arg(goodsAlias);
}

QString StatContainsCondition(const QStringList& columns, const QString& typed, Params* params) {
    const QString t = SanitizeSqlText(typed.trimmed());
    if (t.isEmpty() || columns.isEmpty()) return {};
    QStringList tests;
    for (const QString& c : columns) {
        tests << c + QStringLiteral(" like ?");
        *params << QString(QLatin1Char('%') + t + QLatin1Char('%'));
    }
    // The parentheses keep the "or" tests together; without them a match in a later column would
    // bypass the conditions before this one.
    return QStringLiteral(" and (") + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString StatStoredBillSql(const QString& billNo, Params* params) {
    params->clear();
    struct Header {
        const char *prefix, *table, *number, *date;
    };
    static const Header headers[] = {{"CJ", "jxc_jhd", "j_sn", "j_jhrq"},
                                     {"CT", "jxc_thd", "gl_djh", "th_thrq"},
                                     {"XS", "jxc_lsxsd", "gl_djh", "ls_xsrq"},
                                     {"XT", "jxc_xsthd", "gl_djh", "th_xsrq"}};
    // The prefix is compared in upper case while the number is bound as given: "cj01" picks
    // jxc_jhd and looks for "cj01".
    const QString prefix = billNo.left(2).toUpper();
    for (const Header& h : headers) {
        if (prefix != QLatin1String(h.prefix)) continue;
        *params << billNo;
        // Left joins keep the bill's row when its warehouse or user is gone, with a null name.
        // Table and column names come from the fixed list above, since they cannot be bound.
        return QStringLiteral(
                   "select c.ck_name,d.%1,u.u_name from %2 d left join jxc_ckxx c on "
                   "c.ck_sn=d.ck_sn left join jxc_user u on u.u_sn=d.u_sn where d.%3=? limit 1")
            .arg(QLatin1String(h.date), QLatin1String(h.table), QLatin1String(h.number));
    }
    return {};
}

QString StatEqualsCondition(const QString& column, const QString& value, Params* params) {
    if (value.isEmpty()) return {};
    *params << value;
    return QStringLiteral(" and ") + column + QStringLiteral("=?");
}

QString StatMargin(const QString& profit, const QString& amount) {
    // The factor 100.0 makes the division a real one: a profit of 1 over 3 gives 33.33, where
    // whole numbers would give 33. Rounding to four places treats a sum's tiny floating-point
    // remainder as 0.
    return QStringLiteral("case when round(%2,4)=0 then 0 else round(%1*100.0/(%2),2) end")
        .arg(profit, amount);
}

QString StatPartnerListSql(bool customers) {
    return customers ? QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id")
                     : QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id");
}

QString StatFilterStatus(const std::vector<QPair<QString, QString>>& filters) {
    QStringList parts;
    for (const auto& [label, value] : filters)
        if (!value.isEmpty()) parts << label + QStringLiteral("：") + value;
    return parts.isEmpty() ? QStringLiteral("无筛选条件") : parts.join(QStringLiteral("  "));
}

}  // namespace jxc
