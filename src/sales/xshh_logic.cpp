/*
 * Derives the exchange from the ordinary sale: check and posting are the sale's own, run with a
 * copied kind that differs in log name and cash kind.
 */
#include "xshh_logic.h"

#include "datamodule.h"

namespace jxc {

const BillKindSpec& ExchangeBillKind() {
    static const BillKindSpec kind = [] {
        BillKindSpec k = SalesBillKind();
        k.name = QStringLiteral("换货销售单");
        k.cashKind = ExchangeCashKind();
        return k;
    }();
    return kind;
}

bool IsExchangeSale(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select ") + ExchangeSaleCondition(QStringLiteral("?")),
                         {billNo}) == QLatin1String("1");
}

QString ExchangePostRefusal(const SalesBill& bill) {
    return SalePostRefusal(bill);
}

void PostExchange(const SalesBill& bill) {
    PostSaleAs(bill, {&ExchangeBillKind(), kExchangeNotePrefix});
}

// Rows are split by the sign of the quantity alone: 2 prints as "出库商品", while -2 and also 0 print
// as "入库商品".
QString ExchangePrintLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name,"
        "case when a.ls_sl>0 then '出库商品' else '入库商品' end as lstype "
        "from jxc_lsxssp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? "
        "order by lstype,a.id");
}

}  // namespace jxc
