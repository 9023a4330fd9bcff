/*
 * Builds the SELECT texts and bound values for purchase statistics from a period, goods text,
 * class and filter. The detail, count and summary statements share one row condition, so the
 * lines, their sums and the totals per goods item cover the same movements; the class statement
 * has a shorter condition of its own. Each "?" is matched by position with a value in params, so
 * text and values must be extended in the same order. Every public function empties params before
 * it starts.
 */
#include "spcgtj_logic.h"

#include "shortcode.h"

namespace jxc {

namespace {

const QString kReceipt = QStringLiteral("进货单");
const QString kReturn = QStringLiteral("退货单");

// The movement rows' flags of the bill kind chosen: receipts, returns or both.
QString flagsCondition(const QString& billKind) {
    if (billKind == kReceipt) return QStringLiteral("a.gl_flag='cj'");
    if (billKind == kReturn) return QStringLiteral("a.gl_flag='ct'");
    // An empty kind, or a text that is neither caption, ends here and takes both flags.
    return QStringLiteral("a.gl_flag in ('cj','ct')");
}

// The rows of the detail and summary: period, bill rows only (opening stock has no bill
// number), goods text and the dialog's filter. The supplier row is joined only when the
// typed supplier text is to be matched against it.
QString detailRows(const SpcgtjInput& in, const QString& columns, Params* params) {
    const SpcgtjFilter& f = in.filter;
    // A picked code switches the typed text off: with code "S1" and text "abc" only the equality
    // on a.ghs_sn is added, and no join.
    const bool supplierText = f.supplierCode.isEmpty() && !f.supplierText.isEmpty();
    QString sql =
        QStringLiteral("select ") + columns + QStringLiteral(" from ") + StatMovementRows();
    if (supplierText) sql += QStringLiteral(" join jxc_ghsxx c on c.ghs_sn=a.ghs_sn");
    if (!in.classCode.isEmpty()) sql += QStringLiteral(" join jxc_goods b on b.g_sn=a.g_sn");
    sql += QStringLiteral(" where ") + flagsCondition(f.billKind) +
           QStringLiteral(" and a.gl_kdrq between ? and ? and coalesce(a.gl_djh,'')<>''");
    *params << in.period.from << in.period.to;
    // Runs for an empty class too, when b is not joined, so the text it returns then must not
    // refer to b.
    sql += StatClassCondition(QStringLiteral("b"), in.classCode, params);
    sql += StatContainsCondition(
        {QStringLiteral("a.g_sn"), QStringLiteral("a.g_jm"), QStringLiteral("a.g_name")},
        in.goodsText, params);
    if (!f.supplierCode.isEmpty())
        sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), f.supplierCode, params);
    else if (supplierText)
        sql += StatContainsCondition(
            {QStringLiteral("c.ghs_sn"), QStringLiteral("c.ghs_jm"), QStringLiteral("c.ghs_name")},
            f.supplierText, params);
    sql += StatEqualsCondition(QStringLiteral("a.u_name"), f.user, params);
    sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), f.warehouse, params);
    return sql;
}

}  // namespace

QString SpcgtjDetailSql(const SpcgtjInput& in, Params* params) {
    params->clear();
    const QString select =
        detailRows(in,
                   QStringLiteral("a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.ghs_sn,a.ghs_name,"
                                  "a.g_sn,a.g_name,a.g_jm,a.ck_sn,a.ck_name,a.dw_name,"
                                  "a.gl_dj,a.gl_sl,a.gl_zje,a.gg_name,a.color_name,"
                                  "a.u_name,a.a_name"),
                   params);
    // The condition passed is the text for both kinds. It occurs in the select only while no bill
    // kind is chosen; with "进货单" the select carries gl_flag='cj' instead.
    return StatLinesByKind(select, flagsCondition({}), {QStringLiteral("cj"), QStringLiteral("ct")},
                           QStringLiteral("a.gl_kdrq desc,a.id"), params);
}

QString SpcgtjDetailCountSql(const SpcgtjInput& in, Params* params) {
    params->clear();
    return detailRows(in, QStringLiteral("a.gl_sl,a.gl_zje"), params);
}

QString SpcgtjSummarySql(const SpcgtjInput& in, Params* params) {
    params->clear();
    return detailRows(in,
                      QStringLiteral("a.g_sn,max(a.g_name) as gname,max(a.dw_name) as dwname,"
                                     "max(a.gg_name) as ggname,max(a.color_name) as colorname,"
                                     "max(a.ghs_name) as ghsname,sum(a.gl_sl) as sl,"
                                     "sum(a.gl_zje) as zje"),
                      params) +
           QStringLiteral(" group by a.g_sn order by a.g_sn");
}

// Goods text and dialog filter are not read here. Both joins are inner, so goods without a row in
// jxc_goods, or with an unknown class, drop out of the totals.
QString SpcgtjClassSql(const SpcgtjInput& in, Params* params) {
    params->clear();
    // The movement rows are summed per goods item through the kind-and-date index first;
    // goods and classes are joined to the grouped rows.
    QString sql =
        QStringLiteral(
            "select b.gc_sn,max(c.gc_name) as gcname,sum(s.sl) as sl,sum(s.zje) as zje from "
            "(select a.g_sn,sum(a.gl_sl) as sl,sum(a.gl_zje) as zje from %1 where "
            "a.gl_flag in ('cj','ct') and a.gl_kdrq between ? and ? group by a.g_sn) s "
            "join jxc_goods b on b.g_sn=s.g_sn join jxc_goodsclass c on c.gc_sn=b.gc_sn where 1=1")
            .arg(StatMovementRows());
    *params << in.period.from << in.period.to;
    sql += StatClassCondition(QStringLiteral("b"), in.classCode, params);
    return sql + QStringLiteral(" group by b.gc_sn order by b.gc_sn");
}

}  // namespace jxc
