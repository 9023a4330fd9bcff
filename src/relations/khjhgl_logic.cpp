/*
 * Builds the queries behind the lending lists, the summaries by customer and by goods, the
 * returned rows and the printed bill. One search record drives the lists and summaries:
 * conditions() turns it into a where clause and appends the values in placeholder order, and each
 * builder adds its own columns, grouping and sorting. Most functions only return SQL text and fill
 * the parameter list, leaving execution to the caller; the print header alone runs its query here.
 * Text and parameters belong together, so a new placeholder needs its value at the same position.
 */
#include "khjhgl_logic.h"

#include <QSqlQuery>

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The lend rows lead every join ("join" keeps them first): the period's rows come
// through the date index, and the partners and goods are looked up by their codes, rather
// than every customer or goods item being walked for its rows.
const QString kRowColumns = QStringLiteral(
    "select a.*,b.g_name,b.gg_name,b.dw_name,b.g_jj,b.g_sj,c.kh_name,d.ck_name,e.kc_cbj,f.u_name,"
    "round(a.jh_sl*coalesce(e.kc_cbj,0),4) as zje from jxc_jhgl a join jxc_goods b on "
    "a.g_sn=b.g_sn join jxc_khxx c on a.kh_sn=c.kh_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
    "join jxc_kcsp e on a.g_sn=e.g_sn and a.ck_sn=e.ck_sn join jxc_user f on a.u_sn=f.u_sn ");

// Blank text and the "all customers" entry both give an empty string, which conditions() takes as
// no customer filter.
QString customerText(const LendSearch& s) {
    const QString t = s.customerText.trimmed();
    return t == kAllCustomersText ? QString() : SanitizeSqlText(t);
}

// The period, the warehouse and handler filters and the open rows; the customer by
// choice or by text when withCustomer.
QString conditions(const LendSearch& s, bool withCustomer, Params* p) {
    // Both ends of the period are included, as between does.
    QString w = QStringLiteral("where a.jh_flag='j' and a.jh_rq between ? and ?");
    p->append(s.from);
    p->append(s.to);
    if (withCustomer) {
        // A chosen customer code wins and the typed text is then ignored; the text search over
        // code, short code and name applies only without one.
        if (!s.customerCode.isEmpty()) {
            w += QStringLiteral(" and a.kh_sn=?");
            p->append(s.customerCode);
        } else if (const QString t = customerText(s); !t.isEmpty()) {
            w += QStringLiteral(
                " and a.kh_sn in (select kh_sn from jxc_khxx where kh_sn like ? "
                "escape '\\' or coalesce(kh_jm,'') like ? escape '\\' or "
                "coalesce(kh_name,'') like ? escape '\\')");
            const QString pattern = LikeContains(t);
            *p << pattern << pattern << pattern;
        }
    }
    if (!s.ckSn.isEmpty()) {
        w += QStringLiteral(" and a.ck_sn=?");
        p->append(s.ckSn);
    }
    if (!s.userSn.isEmpty()) {
        w += QStringLiteral(" and a.u_sn=?");
        p->append(s.userSn);
    }
    // Rows whose quantity is 0 are hidden unless returned ones are asked for.
    if (!s.showReturned) w += QStringLiteral(" and a.jh_sl<>0");
    return w;
}

}  // namespace

QString LendListSql(const LendSearch& s, Params* params) {
    // conditions() only appends, so values left from an earlier query must go first or every
    // placeholder would shift.
    params->clear();
    // "+a.id": the period's rows come through the flag-and-date index and are sorted
    // after, rather than the whole table being walked backwards for its newest rows.
    return kRowColumns + conditions(s, true, params) + QStringLiteral(" order by +a.id desc");
}

QString GiveBackRowsSql(const QString& goodsSn, Params* params) {
    *params = {goodsSn};
    // The sign is turned for display: a row with jh_sl -3 and jh_dj 12.5 shows a quantity of 3 and
    // an amount of 37.5.
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,c.u_name,-1*a.jh_sl as sl,"
        "round(-1*a.jh_sl*a.jh_dj,4) as zje from jxc_jhgl a join jxc_goods b "
        "on a.g_sn=b.g_sn join jxc_user c on a.u_sn=c.u_sn where "
        "a.jh_flag='h' and a.g_sn=? order by a.id");
}

QString CustomerSummarySql(const LendSearch& s, Params* params) {
    params->clear();
    // Amounts are summed first and rounded once: 2 pieces at cost 10 and 3 at cost 4 give 32. The
    // inner joins leave out rows lacking a matching customer, stock row or handler.
    return QStringLiteral(
               "select a.kh_sn as khsn,c.kh_name as khname,c.kh_lwje as khlwje,"
               "sum(a.jh_sl) as jhsl,round(sum(a.jh_sl*coalesce(e.kc_cbj,0)),4) as jhje,"
               "c.kh_lxr as khlxr from jxc_jhgl a join jxc_khxx c on a.kh_sn=c.kh_sn "
               "join jxc_kcsp e on a.g_sn=e.g_sn and a.ck_sn=e.ck_sn join jxc_user f on "
               "a.u_sn=f.u_sn ") +
           conditions(s, true, params) + QStringLiteral(" group by a.kh_sn order by min(c.id)");
}

QString CustomerLendRowsSql(const LendSearch& s, const QString& khSn, Params* params) {
    // Works on a copy, so the caller's search stays unchanged. The code set here overrides any
    // typed customer text, while period, warehouse and handler still apply.
    LendSearch one = s;
    one.customerCode = khSn;
    return LendListSql(one, params);
}

QString GoodsSummarySql(const LendSearch& s, const QString& goodsText, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
                      "select a.g_sn as gsn,b.g_name as gname,b.dw_name as dwname,"
                      "b.gg_name as ggname,b.color_name as colorname,sum(a.jh_sl) as jhsl "
                      "from jxc_jhgl a join jxc_goods b on a.g_sn=b.g_sn join jxc_kcsp e on "
                      "a.g_sn=e.g_sn and a.ck_sn=e.ck_sn ") +
                  conditions(s, true, params);
    // Must be added before the group by, and its three values after those of conditions(), to
    // match the order of the placeholders.
    if (const QString t = SanitizeSqlText(goodsText.trimmed()); !t.isEmpty()) {
        sql += QStringLiteral(
            " and (a.g_sn like ? escape '\\' or coalesce(b.g_name,'') like ? "
            "escape '\\' or coalesce(b.g_jm,'') like ? escape '\\')");
        const QString pattern = LikeContains(t);
        *params << pattern << pattern << pattern;
    }
    return sql + QStringLiteral(" group by a.g_sn order by a.g_sn");
}

QString GoodsLendRowsSql(const LendSearch& s, const QString& goodsSn, Params* params) {
    params->clear();
    QString sql = kRowColumns + conditions(s, true, params);
    sql += QStringLiteral(" and a.g_sn=? order by +a.id desc");
    params->append(goodsSn);
    return sql;
}

// Joins only the goods, so the lines of a bill not saved yet, which have no customer or warehouse,
// are found too.
QString LendBillPrintSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj from "
        "jxc_jhgl a join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=? "
        "order by a.id");
}

QMap<QString, QString> LendBillPrintHeader(const QString& billNo) {
    QMap<QString, QString> v;
    // Left joins keep the row when customer, warehouse or handler is still unset. The first line
    // speaks for the whole bill, because the save writes the same header values to all of them; a
    // number without rows gives an empty map.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select d.ck_name,a.jh_rq,a.jh_note,f.u_name,c.kh_name,c.kh_lxr,c.kh_tele,"
                       "c.kh_address from jxc_jhgl a left join jxc_ckxx d on a.ck_sn=d.ck_sn "
                       "left join jxc_user f on a.u_sn=f.u_sn left join jxc_khxx c on "
                       "a.kh_sn=c.kh_sn where a.gl_djh=? order by a.id limit 1"),
        {billNo});
    if (q.next()) {
        // The names follow the select's column order, so a change in one needs the same change in
        // the other.
        const char* names[] = {"ckName", "jhDate", "Note",   "uName",
                               "khName", "khLxr",  "khTele", "khAddress"};
        for (int i = 0; i < 8; ++i) v.insert(QString::fromLatin1(names[i]), ValueText(q.value(i)));
    }
    q.finish();
    return v;
}

}  // namespace jxc
