#pragma once
// The statements of the sales bill query ("销售单据查询"): the posted sales bills of a
// period as bills with their lines, as a sum per goods item with its sales movements, as
// the sales movement rows with their profit, and as sales per day for the chart; and
// what the query reads of a bill before handing it to the customer return window.

#include <QString>

#include "bill_query_logic.h"

namespace jxc {

// How a query's key is matched against a bill: the window's own query (number, customer
// name or short code; the key trimmed and cleaned), or the detailed search of the search
// dialog (customer name or short code only, with its warehouse and operator filters;
// the customer text trimmed, as typed for sales bills, cleaned for customer returns).
enum class SalesKeyMatch { Query, SearchAsTyped, SearchCleaned };

// The condition that a bill (number column, customer name and short code columns) holds
// the key as `match` reads it, with the filters of a search on the columns of alias;
// values appended to params. Empty (" 1=1") when a search's customer text is empty. A
// customer taken into the key box or the search's customer box (keyCode): the bills whose
// alias.kh_sn is its code.
QString SalesKeyCondition(const BillQuery& query, SalesKeyMatch match, const QString& number,
                          const QString& name, const QString& shortCode, const QString& alias,
                          Params* params);

// "单据表" (Q_Lsxsd): the sales bills, newest first, with wfje = ls_yfje - ls_sfje,
// gtype "商品销售", the customer, warehouse and handler names.
QString SaleBillsSql(const BillQuery& query, SalesKeyMatch match, Params* params);
// The lines of one bill with their goods and the discounted price sj (Q_Lsxssp2). One
// parameter: the number.
QString SaleBillLinesSql();

// "汇总表" (Q_GXsHZ): per goods item of the bills found, the quantity sl and amount zje
// sold, with the goods' columns, in goods order.
QString SaleGoodsSummarySql(const BillQuery& query, SalesKeyMatch match, Params* params);
// The sales movement rows of one goods item (Q_GList) in the period (the end date taken
// to its last second), whose number, customer name or short code holds the cleaned key.
QString SaleGoodsMovementsSql(const BillQuery& query, const QString& goodsSn, Params* params);

// "明细表" (Q_GList2): the movement rows of the sales bills of the period with the
// profit lr = gl_zje - gl_sl x g_jj, the profit rate lrl = lr x 100 / gl_zje (0 for an
// amount of 0) and the bill's gl_djh2, in movement order.
QString SaleMovementsSql(const BillQuery& query, SalesKeyMatch match, Params* params);

// "日销售统计图" (Q_ChartXsdjcs): per sales date the quantity xssl, the amount xsje, the
// profit xslr (line amount - quantity x g_jj) and gsn over the lines of the bills of the
// period whose number, customer code, short code or name holds the key; with goodsSn
// set, the lines of that goods item alone and no key condition. In date order.
QString DailySalesChartSql(const BillQuery& query, const QString& goodsSn, Params* params);

// A posted sale as its print shows it; empty (no number) when there is none.
BillHeader PostedSaleHeader(const QString& billNo);

// What a return taken from a sale starts from: the sale, its customer's code and current
// name in jxc_khxx, and whether a whole-bill return was made of it (ls_th 1).
struct SaleReturnSource {
    QString saleNo;  // empty: there is no such sale
    QString khSn;
    QString khName;  // the customer's name as jxc_khxx holds it now
    bool customerKnown = false;
    bool returned = false;
};
SaleReturnSource ReadSaleReturnSource(const QString& saleNo);

// Why the query hands no whole bill over: "该单据已经进行过整单退货，不能重复退货！" for a
// sale already returned whole; a plain message for a sale or customer that is gone;
// empty when the hand-over may go on.
QString WholeSaleReturnRefusal(const SaleReturnSource& source);

}  // namespace jxc

namespace jxc {

// The goods chooser of the chart (Q_GoodsCX): goods in use (not barred, not the discount
// item "00000000") with their class name, whose code, name or short code holds the key
// (trimmed; all goods when empty), in goods order.
QString ChartGoodsSql(const QString& key, Params* params);

}  // namespace jxc
