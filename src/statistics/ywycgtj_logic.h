#pragma once
// Salesman purchase statistics: the purchase receipts, purchase returns and supplier
// payments each salesman handled in a period, the goods lines of receipts and returns, and
// their summary per goods item.

#include <QString>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

struct YwycgtjInput {
    StatPeriod period;
    // The salesman's name; a condition whenever salesmanChosen (an unknown name then
    // matches nothing), none for "所有业务员".
    QString salesman;
    bool salesmanChosen = false;
    QString supplierCode;  // picked in the search dialog
    QString billKind;      // "进货单", "退货单", "付款单" or empty
    QString warehouse;     // warehouse code; payments have none and drop out
};

// Bills (Q_Ywytj): djh, rq, yfje, sfje, zflx, dnote, ghs_sn, ck_sn, u_sn, a_name, ghs_name,
// ghs_jm, u_name, ck_name; newest first, equal dates by number. Bills whose supplier,
// salesman or warehouse row is gone stay listed with that name empty; payments of 0 are
// left out.
QString YwycgtjBillsSql(const YwycgtjInput& in, Params* params);
// The same bills as a select of the summed fields (yfje, sfje), for the grid's footers.
QString YwycgtjBillsCountSql(const YwycgtjInput& in, Params* params);
// Goods lines (Q_Ywytj2): the receipt and return lines, oldest first, equal dates in
// entry order.
QString YwycgtjGoodsLinesSql(const YwycgtjInput& in, Params* params);
// The same rows as one select of the summed fields, for the grid's count and sums.
QString YwycgtjGoodsLinesCountSql(const YwycgtjInput& in, Params* params);
// Goods summary (Q_GHZYwy): the same rows per goods item, by goods code.
QString YwycgtjSummarySql(const YwycgtjInput& in, Params* params);
// The lines of one bill (Q_Ywytj1, Q_Xstj1) by its number's prefix: g_sn, g_name, dw_name,
// gg_name, color_name, dj, sl, zje in entry order; empty for vouchers (no lines).
QString StatBillLinesSql(const QString& billNo, Params* params);

}  // namespace jxc
