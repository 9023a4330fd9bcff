#include "spxs_print.h"

#include "bill_print_support.h"

namespace jxc {

QString SalesPrintLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_lsxssp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString PendingSalesPrintLinesSql() {
    return QStringLiteral(
        "select a.id,a.g_sn,a.a_name,a.gl_djh,a.sh_dj as ls_dj,a.sh_sl as ls_sl,"
        "a.sh_zje as ls_zje,a.sh_dzl as ls_dzl,a.sh_zhje as ls_zhje,a.sh_dj*a.sh_dzl as sj,"
        "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

Report SalesBillReport(const SalesPrintData& data, const QString& linesSql) {
    BillPrintLayout layout;
    layout.reportName = QStringLiteral("sales_bill");
    layout.title = QStringLiteral("商品销售单");
    layout.partnerVar = QStringLiteral("kh");
    layout.partnerSql =
        QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?");
    layout.dueVar = QStringLiteral("ysje");
    layout.settledVar = QStringLiteral("ssje");
    layout.fields = {
        QStringLiteral("g_name"),  QStringLiteral("g_sn"),       QStringLiteral("dw_name"),
        QStringLiteral("gg_name"), QStringLiteral("color_name"), QStringLiteral("ls_dj"),
        QStringLiteral("sj"),      QStringLiteral("ls_dzl"),     QStringLiteral("ls_sl"),
        QStringLiteral("ls_zje"),  QStringLiteral("a_name")};
    layout.captions = {
        QStringLiteral("商品名称"), QStringLiteral("商品编号"), QStringLiteral("单位"),
        QStringLiteral("规格型号"), QStringLiteral("颜色"),     QStringLiteral("单价"),
        QStringLiteral("折后价"),   QStringLiteral("折扣"),     QStringLiteral("数量"),
        QStringLiteral("金额"),     QStringLiteral("操作员")};
    layout.sumColumns = {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")};
    layout.amountField = QStringLiteral("ls_zje");
    layout.moneyFields = {QStringLiteral("ls_dj"), QStringLiteral("ls_sl"), QStringLiteral("sj"),
                          QStringLiteral("ls_dzl")};

    BillPrintValues values;
    values.billNo = data.billNo;
    values.partnerSn = data.khSn;
    values.partnerName = data.khName;
    values.ckName = data.ckName;
    values.date = data.date;
    values.note = data.note;
    values.userName = data.userName;
    values.due = data.receivable;
    values.settled = data.received;
    return BuildBillReport(layout, values, linesSql);
}

Report PendingSalesListReport(const QAbstractItemModel* model) {
    return BuildPendingListReport(
        QStringLiteral("sales_pending"), QStringLiteral("销售审核单据清单"),
        {
            {QStringLiteral("gl_djh"), QStringLiteral("单据号"), false},
            {QStringLiteral("sh_rq"), QStringLiteral("开单日期"), false},
            {QStringLiteral("kh_name"), QStringLiteral("客户名称"), false},
            {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), false},
            {QStringLiteral("sh_yfje"), QStringLiteral("应收金额"), true},
            {QStringLiteral("sh_sfje"), QStringLiteral("实收金额"), true},
            {QStringLiteral("u_name"), QStringLiteral("经办人"), false},
            {QStringLiteral("a_name"), QStringLiteral("操作员"), false},
            {QStringLiteral("status"), QStringLiteral("状态"), false},
            {QStringLiteral("gl_djh2"), QStringLiteral("原始单号"), false},
        },
        model);
}

}  // namespace jxc
