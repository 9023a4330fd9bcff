#include "spxstj_logic.h"

namespace jxc {

namespace {

const QString kSale = QStringLiteral("销售单");
const QString kReturn = QStringLiteral("退货单");
const QString kLineColumns = QStringLiteral(
    "a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.ghs_sn,a.ghs_name,a.g_sn,a.g_name,a.g_jm,a.dw_name,"
    "a.gl_dj,a.gl_sl,a.gl_zje,a.gl_lr,a.u_name,a.ck_sn,a.ck_name,a.gg_name,a.color_name");

QString salesFlags(const QString& billKind) {
    if (billKind == kSale) return QStringLiteral("a.gl_flag='xs'");
    if (billKind == kReturn) return QStringLiteral("a.gl_flag='xt'");
    return QStringLiteral("a.gl_flag in ('xs','xt')");
}

// " from <movement rows a> [join goods b] where <kind> and <period>", the period's values
// appended. The goods row is joined only when a class narrows the rows: without a class
// every row counts, the discount goods' lines among them.
QString salesRows(const StatPeriod& period, const QString& classCode, const QString& flags,
                  Params* params, bool byDate = false) {
    QString sql =
        QStringLiteral(" from ") + (byDate ? StatMovementRowsByDate() : StatMovementRows());
    if (!classCode.isEmpty()) sql += QStringLiteral(" join jxc_goods b on b.g_sn=a.g_sn");
    sql += QStringLiteral(" where ") + flags + QStringLiteral(" and a.gl_kdrq between ? and ?");
    *params << period.from << period.to;
    return sql + StatClassCondition(QStringLiteral("b"), classCode, params);
}

// The goods tab's rows: conditions on kind, period, class, goods text, warehouse,
// customer and handler.
QString goodsTabRows(const SpxstjInput& in, Params* params) {
    QString sql = salesRows(in.period, in.classCode, salesFlags(in.billKind), params);
    sql += StatContainsCondition(
        {QStringLiteral("a.g_sn"), QStringLiteral("a.g_jm"), QStringLiteral("a.g_name")},
        in.goodsText, params);
    sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), in.warehouseCode, params);
    sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), in.customerCode, params);
    sql += StatEqualsCondition(QStringLiteral("a.u_name"), in.user, params);
    return sql;
}

// " from <movement rows a> [join goods b] where ..." of one customer's sales and returns
// in the period: read through the index led by the partner code.
QString customerRows(const StatPeriod& period, const QString& classCode,
                     const QString& customerCode, Params* params) {
    QString sql = QStringLiteral(" from jxc_goodslist a");
    if (!classCode.isEmpty()) sql += QStringLiteral(" join jxc_goods b on b.g_sn=a.g_sn");
    sql += QStringLiteral(
        " where a.ghs_sn=? and a.gl_kdrq between ? and ? and +a.gl_flag in ('xs','xt')");
    *params << customerCode << period.from << period.to;
    return sql + StatClassCondition(QStringLiteral("b"), classCode, params);
}

QString lineList(const QString& rows) {
    return QStringLiteral("select ") + kLineColumns + QStringLiteral(",") +
           StatMargin(QStringLiteral("a.gl_lr"), QStringLiteral("a.gl_zje")) +
           QStringLiteral(" as lrl") + rows + QStringLiteral(" order by a.gl_kdrq desc,a.id");
}

const QString kBothSales = QStringLiteral("a.gl_flag in ('xs','xt')");

}  // namespace

QString SpxstjDetailSql(const SpxstjInput& in, Params* params) {
    params->clear();
    const QString select = QStringLiteral("select ") + kLineColumns + QStringLiteral(",") +
                           StatMargin(QStringLiteral("a.gl_lr"), QStringLiteral("a.gl_zje")) +
                           QStringLiteral(" as lrl") + goodsTabRows(in, params);
    return StatLinesByKind(select, kBothSales, {QStringLiteral("xs"), QStringLiteral("xt")},
                           QStringLiteral("a.gl_kdrq desc,a.id"), params);
}

QString SpxstjDetailCountSql(const SpxstjInput& in, Params* params) {
    params->clear();
    return QStringLiteral("select a.gl_sl,a.gl_zje,a.gl_lr") + goodsTabRows(in, params);
}

QString SpxstjSummarySql(const SpxstjInput& in, Params* params) {
    params->clear();
    // The rows are summed per goods item through the index; the goods item's name and its
    // supplier's name (the supplier of its latest purchase) join the sums.
    return QStringLiteral(
               "select s.g_sn,g.g_name as gname,h.ghs_name as ghsname,s.sl,s.zje,s.lr,%1 as lrl "
               "from (select a.g_sn,sum(a.gl_sl) as sl,sum(a.gl_zje) as zje,sum(a.gl_lr) as lr")
               .arg(StatMargin(QStringLiteral("s.lr"), QStringLiteral("s.zje"))) +
           goodsTabRows(in, params) +
           QStringLiteral(
               " group by a.g_sn) s left join jxc_goods g on g.g_sn=s.g_sn left join "
               "jxc_ghsxx h on h.ghs_sn=g.ghs_sn order by s.g_sn");
}

QString SpxstjClassSql(const SpxstjInput& in, Params* params) {
    params->clear();
    // The rows are summed per goods item first; goods and classes join the grouped rows.
    // The class condition sits on the outer goods row.
    SpxstjInput inner = in;
    inner.classCode.clear();
    QString sql = QStringLiteral(
                      "select b.gc_sn,max(c.gc_name) as gcname,sum(s.sl) as sl,sum(s.zje) as zje,"
                      "sum(s.lr) as lr,%1 as lrl from (select a.g_sn,sum(a.gl_sl) as sl,"
                      "sum(a.gl_zje) as zje,sum(a.gl_lr) as lr")
                      .arg(StatMargin(QStringLiteral("sum(s.lr)"), QStringLiteral("sum(s.zje)"))) +
                  goodsTabRows(inner, params) +
                  QStringLiteral(
                      " group by a.g_sn) s join jxc_goods b on b.g_sn=s.g_sn join "
                      "jxc_goodsclass c on c.gc_sn=b.gc_sn where 1=1");
    sql += StatClassCondition(QStringLiteral("b"), in.classCode, params);
    return sql + QStringLiteral(" group by b.gc_sn order by b.gc_sn");
}

QString SpxstjSupplierSql(const SpxstjPartnerInput& in, Params* params) {
    params->clear();
    // Two grouped aggregates: purchases by the rows' own supplier, summed per goods item and
    // supplier first with the goods joined to the sums; sales by the goods' supplier, the
    // goods read in supplier order and each one's sales summed in the goods-led index, so
    // that the supplier groups come in order and nothing is sorted.
    const QString goodsSupplier = QStringLiteral(
        " join jxc_goods y on y.g_sn=s.g_sn where y.ghs_sn in (select ghs_sn from jxc_ghsxx)");
    QString sql = QStringLiteral(
        "select g.ghs_sn,g.ghs_name,jhsl,jhje,xssl,xsje,xslr,%1 as xswcl,%2 as lrl from "
        "(select g.ghs_sn,g.ghs_name,g.z_name,g.gt_name,coalesce(p.jhsl,0) as jhsl,"
        "coalesce(p.jhje,0) as jhje,coalesce(q.xssl,0) as xssl,coalesce(q.xsje,0) as xsje,"
        "coalesce(q.xslr,0) as xslr from jxc_ghsxx g left join (select s.ghs_sn,sum(s.sl) as "
        "jhsl,sum(s.zje) as jhje from (select a.g_sn,a.ghs_sn,sum(a.gl_sl) as sl,sum(a.gl_zje) "
        "as zje");
    sql = sql.arg(StatMargin(QStringLiteral("xssl"), QStringLiteral("jhsl")),
                  StatMargin(QStringLiteral("xslr"), QStringLiteral("xsje")));
    sql += salesRows(in.period, {}, QStringLiteral("a.gl_flag in ('cj','ct')"), params, true) +
           QStringLiteral(" group by a.g_sn,a.ghs_sn) s") + goodsSupplier;
    sql += StatClassCondition(QStringLiteral("y"), in.classCode, params);
    sql += QStringLiteral(
               " group by s.ghs_sn) p on p.ghs_sn=g.ghs_sn left join (select y.ghs_sn,"
               "sum(a.gl_sl) as xssl,sum(a.gl_zje) as xsje,sum(a.gl_lr) as xslr from jxc_goods "
               "y cross join ") +
           StatMovementRowsByGoods() +
           QStringLiteral(
               " on a.g_sn=y.g_sn where a.gl_kdrq between ? and ? and +a.gl_flag in "
               "('xs','xt') and y.ghs_sn in (select ghs_sn from jxc_ghsxx)");
    *params << in.period.from << in.period.to;
    sql += StatClassCondition(QStringLiteral("y"), in.classCode, params);
    sql += QStringLiteral(" group by y.ghs_sn) q on q.ghs_sn=g.ghs_sn) g where 1=1");
    sql += StatEqualsCondition(QStringLiteral("g.ghs_sn"), in.partnerCode, params);
    if (in.noPartner) sql += QStringLiteral(" and 0");
    sql += StatEqualsCondition(QStringLiteral("g.z_name"), in.region, params);
    sql += StatEqualsCondition(QStringLiteral("g.gt_name"), in.partnerType, params);
    return sql + QStringLiteral(" order by g.ghs_sn");
}

QString SpxstjSupplierLinesSql(const StatPeriod& period, const QString& classCode,
                               const QString& supplierCode, Params* params) {
    params->clear();
    // The supplier's goods first, their rows through the index led by the goods code.
    QString rows = QStringLiteral(
        " from jxc_goods b join jxc_goodslist a on a.g_sn=b.g_sn where b.ghs_sn=? and "
        "a.gl_kdrq between ? and ? and +a.gl_flag in ('xs','xt')");
    *params << supplierCode << period.from << period.to;
    rows += StatClassCondition(QStringLiteral("b"), classCode, params);
    return lineList(rows);
}

QString SpxstjCustomerSql(const SpxstjPartnerInput& in, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
                      "select s.ghs_sn,s.khname,s.xssl,s.xsje,s.xslr,%1 as lrl from (select "
                      "a.ghs_sn,max(a.ghs_name) as khname,sum(a.gl_sl) as xssl,sum(a.gl_zje) as "
                      "xsje,sum(a.gl_lr) as xslr")
                      .arg(StatMargin(QStringLiteral("s.xslr"), QStringLiteral("s.xsje")));
    sql += salesRows(in.period, in.classCode, kBothSales, params, true);
    sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), in.partnerCode, params);
    if (in.noPartner) sql += QStringLiteral(" and 0");
    sql += QStringLiteral(" group by a.ghs_sn) s join jxc_khxx c on c.kh_sn=s.ghs_sn where 1=1");
    sql += StatEqualsCondition(QStringLiteral("c.z_name"), in.region, params);
    sql += StatEqualsCondition(QStringLiteral("c.kt_name"), in.partnerType, params);
    return sql + QStringLiteral(" order by s.ghs_sn");
}

QString SpxstjCustomerLinesSql(const StatPeriod& period, const QString& classCode,
                               const QString& customerCode, Params* params) {
    params->clear();
    return lineList(customerRows(period, classCode, customerCode, params));
}

QString SpxstjCustomerGoodsSql(const StatPeriod& period, const QString& classCode,
                               const QString& customerCode, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
                      "select s.g_sn,s.gname,h.ghs_name as ghsname,s.xssl,s.xsje,s.xslr,%1 as "
                      "lrl from (select a.g_sn,max(a.g_name) as gname,sum(a.gl_sl) as xssl,"
                      "sum(a.gl_zje) as xsje,sum(a.gl_lr) as xslr")
                      .arg(StatMargin(QStringLiteral("s.xslr"), QStringLiteral("s.xsje")));
    sql += customerRows(period, classCode, customerCode, params);
    return sql + QStringLiteral(
                     " group by a.g_sn) s join jxc_goods y on y.g_sn=s.g_sn join jxc_ghsxx h on "
                     "h.ghs_sn=y.ghs_sn order by s.g_sn");
}

}  // namespace jxc
