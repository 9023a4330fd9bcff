/*
 * Builds the SQL text of the salesman purchase statistics together with its bound values; nothing
 * is run here. The bill list joins up to three arms, one per source table, with union all, while
 * the goods lines and their summary both start from goodsLineRows. Helpers append values to params
 * in the order their question marks appear in the text, so conditions and pushes have to be moved
 * together. The count variants pass through the same conditions as the lists, which keeps footers
 * in line with the rows shown.
 */
#include "ywycgtj_logic.h"

#include <QStringList>

#include "ywygl_logic.h"

namespace jxc {

namespace {

// Compared with billKind character for character. A non-empty kind that equals none of the three
// selects no arm, and the bill list comes out empty.
const QString kReceipt = QStringLiteral("进货单");
const QString kReturn = QStringLiteral("退货单");
const QString kPayment = QStringLiteral("付款单");

// The conditions every arm carries: its date column in the period, the salesman's name,
// the supplier and (for bills) the warehouse.
QString armConditions(const YwycgtjInput& in, const QString& dateColumn, bool hasWarehouse,
                      Params* params) {
    // The arm's where clause starts here, so later conditions can simply be appended with " and".
    // Between takes in both end dates.
    QString sql = QStringLiteral(" where ") + dateColumn + QStringLiteral(" between ? and ?");
    *params << in.period.from << in.period.to;
    // The condition names the alias u, so an arm that can reach it with a chosen salesman has to
    // join jxc_user under that alias.
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and u.u_name=?");
        *params << in.salesman;
    }
    sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), in.supplierCode, params);
    if (hasWarehouse) sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), in.warehouse, params);
    return sql;
}

// A receipt or return header with its names (left joins: a missing row leaves it empty).
QString billArm(const YwycgtjInput& in, const QString& table, const QString& no,
                const QString& date, const QString& yf, const QString& sf, const QString& kind,
                const QString& note, Params* params, bool countOnly = false) {
    if (countOnly) {
        // The summed fields only, with the join the salesman's name needs.
        QString sql =
            QStringLiteral("select a.%1 as yfje,a.%2 as sfje from %3 a").arg(yf, sf, table);
        // Only the salesman condition needs u here. Without it the select reads the bill table
        // alone.
        if (in.salesmanChosen) sql += QStringLiteral(" left join jxc_user u on u.u_sn=a.u_sn");
        return sql + armConditions(in, QStringLiteral("a.") + date, true, params);
    }
    // Union all pairs columns by position, not by name: these fourteen must keep the same order as
    // those in paymentArm. The single arg call with all seven values replaces the markers in one
    // pass; kind is pasted inside quotes, so it has to stay fixed text.
    QString sql = QStringLiteral(
                      "select a.%1 as djh,a.%2 as rq,a.%3 as yfje,a.%4 as sfje,'%5' as zflx,"
                      "a.%6 as dnote,a.ghs_sn,a.ck_sn,a.u_sn,a.a_name,c.ghs_name,c.ghs_jm,"
                      "u.u_name,k.ck_name from %7 a left join jxc_ghsxx c on c.ghs_sn=a.ghs_sn "
                      "left join jxc_user u on u.u_sn=a.u_sn left join jxc_ckxx k on "
                      "k.ck_sn=a.ck_sn")
                      .arg(no, date, yf, sf, kind, note, table);
    return sql + armConditions(in, QStringLiteral("a.") + date, true, params);
}

QString paymentArm(const YwycgtjInput& in, Params* params, bool countOnly = false) {
    // One signed amount is split over two columns. A gf_fkje of -200 gives yfje 200 and sfje 0; a
    // gf_fkje of 350 gives yfje 0 and sfje 350.
    const QString amounts = QStringLiteral(
        "case when a.gf_fkje<0 then -a.gf_fkje else 0 end as yfje,case when a.gf_fkje>0 then "
        "a.gf_fkje else 0 end as sfje");
    // The empty strings for ck_sn and ck_name hold the places of the warehouse columns, so the
    // payment arm lines up with the receipt and return arms.
    const QString sql =
        countOnly ? QStringLiteral("select ") + amounts +
                        QStringLiteral(" from jxc_ghsfk a left join jxc_user u on u.u_sn=a.u_sn")
                  : QStringLiteral("select a.gf_sn as djh,a.gf_fkrq as rq,") + amounts +
                        QStringLiteral(
                            ",a.gf_fkfs as zflx,a.gf_note as dnote,a.ghs_sn,'' as ck_sn,a.u_sn,"
                            "a.a_name,c.ghs_name,c.ghs_jm,u.u_name,'' as ck_name from jxc_ghsfk a "
                            "left join jxc_ghsxx c on c.ghs_sn=a.ghs_sn left join jxc_user u on "
                            "u.u_sn=a.u_sn");
    // Passing false keeps a.ck_sn out of the conditions. The text always ends inside a where
    // clause, which lets the zero test, and the 1=0 in billArms, follow with " and".
    return sql + armConditions(in, QStringLiteral("a.gf_fkrq"), false, params) +
           QStringLiteral(" and a.gf_fkje<>0");
}

// The receipt and return lines of the movement rows with every condition of the input.
QString goodsLineRows(const YwycgtjInput& in, const QString& columns, Params* params) {
    // Without a receipt or return kind both flags stay in. A chosen kind replaces the condition
    // instead of adding to it.
    QString flags = QStringLiteral("a.gl_flag in ('cj','ct')");
    if (in.billKind == kReceipt) flags = QStringLiteral("a.gl_flag='cj'");
    if (in.billKind == kReturn) flags = QStringLiteral("a.gl_flag='ct'");
    // The text from StatMovementRows is used under the alias a. The coalesce drops lines whose
    // bill number is null as well as those where it is empty.
    QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                  StatMovementRows() + QStringLiteral(" where ") + flags +
                  QStringLiteral(" and a.gl_kdrq between ? and ? and coalesce(a.gl_djh,'')<>''");
    *params << in.period.from << in.period.to;
    // The movement rows carry the salesman's name themselves, so no join to jxc_user is needed,
    // unlike in the bill arms.
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and a.u_name=?");
        *params << in.salesman;
    }
    sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), in.supplierCode, params);
    sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), in.warehouse, params);
    return sql;
}

}  // namespace

namespace {

// The arms of the bill list: receipts, returns and payments as the bill kind and the
// warehouse allow, each with every condition; countOnly: the summed fields only.
QStringList billArms(const YwycgtjInput& in, Params* params, bool countOnly) {
    // Each arm pushes its values as it is added, so the order of these statements is also the
    // order of the placeholders in the joined text.
    QStringList arms;
    const bool all = in.billKind.isEmpty();
    if (all || in.billKind == kReceipt)
        arms << billArm(in, QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"),
                        QStringLiteral("j_jhrq"), QStringLiteral("j_yfje"),
                        QStringLiteral("j_sfje"), QStringLiteral("采购进货"),
                        QStringLiteral("j_note"), params, countOnly);
    if (all || in.billKind == kReturn)
        arms << billArm(in, QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"),
                        QStringLiteral("th_thrq"), QStringLiteral("th_yfje"),
                        QStringLiteral("th_sfje"), QStringLiteral("采购退货"),
                        QStringLiteral("th_note"), params, countOnly);
    // A payment has no warehouse: a warehouse filter leaves payments out.
    if ((all || in.billKind == kPayment) && in.warehouse.isEmpty())
        arms << paymentArm(in, params, countOnly);
    // The false condition comes after the arm's own ones, so every value already pushed to params
    // still has its placeholder.
    if (arms.isEmpty()) {
        // Payments only, under a warehouse filter: nothing, with the list's columns.
        arms << paymentArm(in, params, countOnly) + QStringLiteral(" and 1=0");
    }
    return arms;
}

}  // namespace

// The final order applies to the whole union and therefore names the output columns rq and djh,
// not a table's own columns.
QString YwycgtjBillsSql(const YwycgtjInput& in, Params* params) {
    params->clear();
    // Each arm read newest first through its date index and the arms merged: the first
    // bills come before the period is read whole.
    return billArms(in, params, false).join(QStringLiteral(" union all ")) +
           QStringLiteral(" order by rq desc,djh desc");
}

// No order is given, since only sums are taken from these rows.
QString YwycgtjBillsCountSql(const YwycgtjInput& in, Params* params) {
    params->clear();
    return billArms(in, params, true).join(QStringLiteral(" union all "));
}

QString YwycgtjGoodsLinesSql(const YwycgtjInput& in, Params* params) {
    params->clear();
    const QString select =
        goodsLineRows(in,
                      QStringLiteral("a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.ghs_sn,a.ghs_name,"
                                     "a.g_sn,a.g_name,a.ck_sn,a.ck_name,a.dw_name,a.gl_dj,"
                                     "a.gl_sl,a.gl_zje,a.gg_name,a.color_name,a.u_name,"
                                     "a.a_name"),
                      params);
    // The second argument repeats the text goodsLineRows writes when neither kind is chosen;
    // change the two together. The id settles the order of lines with the same date.
    return StatLinesByKind(select, QStringLiteral("a.gl_flag in ('cj','ct')"),
                           {QStringLiteral("cj"), QStringLiteral("ct")},
                           QStringLiteral("a.gl_kdrq,a.id"), params);
}

QString YwycgtjGoodsLinesCountSql(const YwycgtjInput& in, Params* params) {
    params->clear();
    return goodsLineRows(in, QStringLiteral("a.gl_sl,a.gl_zje"), params);
}

// Rows are grouped by goods code alone, so each name is the greatest value found in the group: an
// item bought from suppliers A and B shows only B. Lines of 3 and 5 pieces give one row with sl 8.
QString YwycgtjSummarySql(const YwycgtjInput& in, Params* params) {
    params->clear();
    return goodsLineRows(in,
                         QStringLiteral("a.g_sn,max(a.g_name) as gname,max(a.dw_name) as dwname,"
                                        "max(a.gg_name) as ggname,max(a.color_name) as "
                                        "colorname,max(a.ghs_name) as ghsname,sum(a.gl_sl) as "
                                        "sl,sum(a.gl_zje) as zje"),
                         params) +
           QStringLiteral(" group by a.g_sn order by a.g_sn");
}

// Hands over to the detail query of the ywygl module, without clearing params here. The sales
// statistics window fills its bill lines grid through this function too.
QString StatBillLinesSql(const QString& billNo, Params* params) {
    return YwyDetailSql(billNo, params);
}

}  // namespace jxc
