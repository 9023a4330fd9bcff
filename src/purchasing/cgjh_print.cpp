/*
 * Supplies the line queries, layout and reports for printing purchase bills, leaving the building
 * of each report to the shared print code.
 */
#include "cgjh_print.h"

#include "cgjh_pending.h"

namespace jxc {

// The join drops lines whose goods item is missing from jxc_goods; ordering by id keeps the print
// in a fixed order.
QString ReceiptPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_jhsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.j_sn=? order by a.id");
}

QString PendingPrintLinesSql() {
    // The sh_ columns are renamed to their jh_ counterparts so that one layout can print pending
    // and received bills alike. A renamed column here must match the name in ReceiptPrintLinesSql.
    return QStringLiteral(
        "select a.g_sn,a.a_name,a.gl_djh as j_sn,a.sh_dj as jh_dj,a.sh_sl as jh_sl,"
        "a.sh_zje as jh_zje,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,"
        "jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

BillPrintLayout PurchaseBillPrintLayout() {
    return BillPrintLayoutFor(PurchasePendingKind(), QStringLiteral("purchase_bill"),
                              QStringLiteral("采购进货单"), QStringLiteral("jh"), false);
}

Report PurchaseBillReport(const BillHeader& bill, const QString& linesSql) {
    return BuildBillReport(PurchaseBillPrintLayout(), bill, linesSql);
}

Report PendingListReport(const QAbstractItemModel* model) {
    return BuildPendingBillsListReport(QStringLiteral("purchase_pending"),
                                       QStringLiteral("待审核采购单(订单)"), PurchasePendingKind(),
                                       model);
}

}  // namespace jxc
