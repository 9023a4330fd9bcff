/*
 * Supplies the sales side of the shared bill printing: line queries, one layout and two report
 * builders. The two queries read different tables but return the same column names, so
 * SalesBillPrintLayout fits either of them.
 */
#include "spxs_print.h"

#include "spxs_pending.h"

namespace jxc {

QString SalesPrintLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_lsxssp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString PendingSalesPrintLinesSql() {
    // The sh_ columns are renamed to their ls_ counterparts here. sj is computed per line: price
    // 50 with factor 0.8 gives 40. The join leaves out lines without a goods row.
    return QStringLiteral(
        "select a.id,a.g_sn,a.a_name,a.gl_djh,a.sh_dj as ls_dj,a.sh_sl as ls_sl,"
        "a.sh_zje as ls_zje,a.sh_dzl as ls_dzl,a.sh_zhje as ls_zhje,a.sh_dj*a.sh_dzl as sj,"
        "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

BillPrintLayout SalesBillPrintLayout() {
    return BillPrintLayoutFor(SalesPendingKind(), QStringLiteral("sales_bill"),
                              QStringLiteral("商品销售单"), QStringLiteral("ls"), true);
}

Report SalesBillReport(const BillHeader& bill, const QString& linesSql) {
    return BuildBillReport(SalesBillPrintLayout(), bill, linesSql);
}

Report PendingSalesListReport(const QAbstractItemModel* model) {
    return BuildPendingBillsListReport(QStringLiteral("sales_pending"),
                                       QStringLiteral("销售审核单据清单"), SalesPendingKind(),
                                       model);
}

}  // namespace jxc
