#pragma once
// The statements of the return query ("退货查询") of the purchase return window: the
// posted returns of a period as bills with their lines, as a sum per goods item with its
// return movements, or as the return movement rows ('ct' rows of jxc_goodslist). A
// supplier taken into the key box (keyCode) stands for its returns alone.

#include <QString>

#include "bill_query_logic.h"

namespace jxc {

// The return query's key, period and advanced-search filters.
using ReturnQuery = BillQuery;

// "单据表" (Q_Thd): the returns, newest first, with the amounts shown positive (yfje,
// sfje), the open amount wfje = th_yfje - th_sfje, yhje 0, gtype "采购退货", the
// supplier, warehouse and handler names.
QString ReturnBillsSql(const ReturnQuery& query, Params* params);
// The lines of one return with their goods (Q_Thsp2). One parameter: the number.
QString ReturnBillLinesSql();

// "汇总表" (Q_GoodsHZ): per goods item of the returns found, the quantity sl and amount
// zje returned, with the goods' columns, in goods order.
QString ReturnGoodsSummarySql(const ReturnQuery& query, Params* params);
// Every return movement row of one goods item, quantity sl and amount zje shown
// positive (Q_GoodsListTh). One parameter: the goods code.
QString ReturnGoodsMovementsSql();

// "明细表" (Q_GoodsList): the return movement rows of the period whose bill number or
// supplier name holds the key, sl and zje shown positive, in movement order.
QString ReturnMovementsSql(const ReturnQuery& query, Params* params);

// A posted return as its print shows it: number, supplier, warehouse and handler
// names, date, note, and the value and refund as positive amounts. Empty (no number)
// when there is no such return.
BillHeader PostedReturnHeader(const QString& billNo);

}  // namespace jxc
