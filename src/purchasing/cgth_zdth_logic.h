#pragma once
// The statements of the purchase bill query ("采购单据查询"): the posted purchase receipts
// of a period as bills with their lines, as a sum per goods item with its purchase
// movements, or as the purchase movement rows ('cj' rows of jxc_goodslist). A supplier
// taken into the key box (keyCode) stands for its receipts alone.

#include <QString>

#include "bill_posting_logic.h"
#include "cgth_query_logic.h"
#include "datamodule.h"

namespace jxc {

// The query's key, period and detail-search filters are those of the return query.
using ReceiptQuery = ReturnQuery;

// "单据表" (Q_Jhd): the receipts, newest first, with the open amount wfje = j_yfje -
// j_sfje, gtype "采购进货", the supplier, warehouse and handler names.
QString ReceiptBillsSql(const ReceiptQuery& query, Params* params);
// The lines of one receipt with their goods (Q_Jhsp2). One parameter: the number.
QString ReceiptBillLinesSql();

// "汇总表" (Q_GoodsHZCj): per goods item of the receipts found (the key also matches the
// supplier code), the quantity sl and amount zje purchased, with the goods' columns, in
// goods order.
QString ReceiptGoodsSummarySql(const ReceiptQuery& query, Params* params);
// The purchase movement rows of one goods item whose supplier code, name, short code or
// number holds the key (trimmed, not cleaned), in the period; the filters do not apply.
QString ReceiptGoodsMovementsSql(const ReceiptQuery& query, const QString& goodsSn, Params* params);

// "明细表" (Q_GoodsListCj): the purchase movement rows with a number, in the period, whose
// number or supplier name holds the key, in movement order.
QString ReceiptMovementsSql(const ReceiptQuery& query, Params* params);

// A posted receipt as its print shows it; empty (no number) when there is none.
BillHeader PostedReceiptHeader(const QString& billNo);

}  // namespace jxc
