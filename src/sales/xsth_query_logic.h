#pragma once
// The statements of the return query ("退货查询") of the customer return window: the
// posted customer returns of a period as bills with their lines, as a sum per goods item
// with its return movements, or as the return movement rows ('xt' rows of
// jxc_goodslist). The same statements serve the window's own query and the detailed
// search of its search dialog (SalesKeyMatch). A customer taken into the key box or the
// search's customer box (keyCode) stands for its returns alone.

#include <QString>

#include "xsdjcx_logic.h"

namespace jxc {

// "单据表" (Q_Xsthd): the returns, newest first, with the amounts shown positive (yfje =
// -th_yfje, sfje = -th_sfje), wfje = the return value less what was refunded, yhje 0,
// gtype "销售退货", the customer, warehouse and handler names.
QString CustomerReturnBillsSql(const BillQuery& query, SalesKeyMatch match, Params* params);
// The lines of one return with their goods (Q_Xsth2). One parameter: the number.
QString CustomerReturnLinesSql();
// A posted return's header as its print shows it (amounts positive); empty number when
// there is no such return.
BillHeader PostedCustomerReturnHeader(const QString& billNo);

// "汇总表" (Q_GoodsKhHZ): per goods item of the returns found, the quantity sl and amount
// zje returned, with the goods' columns, in goods order.
QString CustomerReturnGoodsSummarySql(const BillQuery& query, SalesKeyMatch match, Params* params);
// Every return movement row of one goods item, sl and zje shown positive (Q_GoodsXsth).
// One parameter: the goods code.
QString CustomerReturnGoodsMovementsSql();

// "明细表" (Q_GoodsListXt): the return movement rows of the period whose number or customer
// name (a search: customer name only, with its filters) holds the key, sl and zje shown
// positive, in movement order.
QString CustomerReturnMovementsSql(const BillQuery& query, SalesKeyMatch match, Params* params);

}  // namespace jxc
