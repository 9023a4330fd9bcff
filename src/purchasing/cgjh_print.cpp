#include "cgjh_print.h"

#include "bill_print_support.h"

namespace jxc {

QString ReceiptPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_jhsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.j_sn=? order by a.id");
}

QString PendingPrintLinesSql() {
    return QStringLiteral(
        "select a.g_sn,a.a_name,a.gl_djh as j_sn,a.sh_dj as jh_dj,a.sh_sl as jh_sl,"
        "a.sh_zje as jh_zje,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,"
        "jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

Report PurchaseBillReport(const PurchasePrintData& data, const QString& linesSql) {
    BillPrintLayout layout;
    layout.reportName = QStringLiteral("purchase_bill");
    layout.title = QStringLiteral("采购进货单");
    layout.partnerVar = QStringLiteral("ghs");
    layout.partnerSql =
        QStringLiteral("select ghs_lxr,ghs_tele,ghs_address from jxc_ghsxx where ghs_sn=?");
    layout.dueVar = QStringLiteral("yfje");
    layout.settledVar = QStringLiteral("sfje");
    layout.fields = {
        QStringLiteral("g_name"),  QStringLiteral("g_sn"),       QStringLiteral("dw_name"),
        QStringLiteral("gg_name"), QStringLiteral("color_name"), QStringLiteral("jh_dj"),
        QStringLiteral("jh_sl"),   QStringLiteral("jh_zje"),     QStringLiteral("a_name")};
    layout.captions = {
        QStringLiteral("商品名称"), QStringLiteral("商品编号"), QStringLiteral("单位"),
        QStringLiteral("规格型号"), QStringLiteral("颜色"),     QStringLiteral("单价"),
        QStringLiteral("数量"),     QStringLiteral("金额"),     QStringLiteral("操作员")};
    layout.sumColumns = {QStringLiteral("jh_sl"), QStringLiteral("jh_zje")};
    layout.amountField = QStringLiteral("jh_zje");
    layout.moneyFields = {QStringLiteral("jh_dj"), QStringLiteral("jh_sl")};

    BillPrintValues values;
    values.billNo = data.billNo;
    values.partnerSn = data.ghsSn;
    values.partnerName = data.ghsName;
    values.ckName = data.ckName;
    values.date = data.date;
    values.note = data.note;
    values.userName = data.userName;
    values.due = data.payable;
    values.settled = data.paid;
    return BuildBillReport(layout, values, linesSql);
}

Report PendingListReport(const QAbstractItemModel* model) {
    return BuildPendingListReport(
        QStringLiteral("purchase_pending"), QStringLiteral("待审核采购单(订单)"),
        {
            {QStringLiteral("gl_djh"), QStringLiteral("单据号"), false},
            {QStringLiteral("sh_rq"), QStringLiteral("开单日期"), false},
            {QStringLiteral("ghs_name"), QStringLiteral("供货商"), false},
            {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), false},
            {QStringLiteral("sh_yfje"), QStringLiteral("应付金额"), true},
            {QStringLiteral("sh_sfje"), QStringLiteral("实付金额"), true},
            {QStringLiteral("u_name"), QStringLiteral("经办人"), false},
            {QStringLiteral("a_name"), QStringLiteral("操作员"), false},
            {QStringLiteral("status"), QStringLiteral("状态"), false},
            {QStringLiteral("gl_djh2"), QStringLiteral("原始单号"), false},
        },
        model);
}

}  // namespace jxc
