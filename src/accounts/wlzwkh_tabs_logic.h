#pragma once
// The statements of the customer account window's history tabs: the account of each
// customer over a period, the money received from them, their events, the consumption
// by customer type and region and the customers gone quiet.
//
// Every statement takes the period from..to as "yyyy-mm-dd" texts (inclusive) and the
// search texts as bound "contains" patterns. A customer taken from the list into a tab's
// box is passed as code: the statement then reads that customer's rows alone and leaves the
// text aside. The customers are read first and each one's
// rows are reached through the indexes led by the customer code and the date, so that
// only the period's rows are read whatever the length of the history.

#include <QDate>
#include <QString>

#include "datamodule.h"

namespace jxc {

// Whether a "contains" pattern can match a part of a bill number (two letters and twelve
// digits): a customer's name never does, and a statement then leaves its bill-number
// branch out.
bool MayBeInBillNumber(const QString& pattern);

// Q_GXsHZ3 (tab 2, "汇总表"): per goods item, the net quantity sl and amount zje of the
// period's sales and customer returns whose number, customer name or short code contains
// text, with the goods' fields; in goods order.
QString CustomerGoodsSummarySql(const QString& text, const QString& from, const QString& to,
                                Params* params, const QString& code = {});
// Q_GList3 (tab 2, lower grid): the sale and return rows of the goods item matching the
// same way, with the customer's fields; in entry order.
QString CustomerGoodsLinesSql(const QString& goods, const QString& text, const QString& from,
                              const QString& to, Params* params, const QString& code = {});
// Q_Glist4 (tab 2, "流水表"): the period's sale rows whose number or customer name contains
// text, with the profit lr at the goods' present preset purchase price, the margin lrl in
// percent of the amount (0 for an amount of 0) and the sale's note; in entry order.
QString CustomerSalesListSql(const QString& text, const QString& from, const QString& to,
                             Params* params, const QString& code = {});
// Q_ChartXS2 (tab 2, "月消费统计图"): per month kdrq ("yyyy-mm") the sales (returns left
// out) of the customers whose name or short code contains text: xssl, xsje, xslr; newest
// month first.
QString CustomerMonthlySalesSql(const QString& text, const QString& from, const QString& to,
                                Params* params, const QString& code = {});
// Q_GThHZ (tab 3, "汇总表"): per goods item the returned quantity sl and amount zje, negative,
// of the period's customer returns whose number, customer name, short code or code contains
// text, with the goods' fields; in goods order.
QString CustomerReturnSummarySql(const QString& text, const QString& from, const QString& to,
                                 Params* params, const QString& code = {});
// Q_GList5 (tab 3, lower grid): the return rows of the goods item of the customers whose
// code, name or short code contains text; in entry order.
QString CustomerReturnLinesSql(const QString& goods, const QString& text, const QString& from,
                               const QString& to, Params* params, const QString& code = {});
// Q_GList6 (tab 3, "流水表"): the period's return rows whose number, customer name, short
// code or code contains text, with the return's note; in entry order.
QString CustomerReturnListSql(const QString& text, const QString& from, const QString& to,
                              Params* params, const QString& code = {});

// Q_Khzw (tab 4): one row per customer whose name or short code contains text with the
// period's totals: sales xsje (receivable of the sales), returns thje (negative), their sum
// hjje (= ysje), the received ssje (at the sales and returns and the collections' unallocated
// parts) and the open qkje = hjje - ssje. Each total is summed per customer and joined to
// the customer rows; a missing total is 0. By customer code.
QString CustomerAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params, const QString& code = {});

// Q_Khhk (tab 5): the money received from the customers whose name or short code contains
// text: collections ("收款单收款", their unallocated part), sales with money received
// ("商品销售", or "销售换货" for an exchange sale) and returns with money paid back
// ("顾客退货"); by number. Each row is listed once with its customer's name and short code
// (the first customer of its code), read by the customer-and-date indexes.
QString CustomerCollectionsSql(const QString& text, const QString& from, const QString& to,
                               Params* params, const QString& code = {});

// Q_Khsj (tab 7): the events of those customers: collections with an amount and opening
// rows, sales and returns with their receivable, received, discount and open amounts;
// by number; read as the collections.
QString CustomerEventsSql(const QString& text, const QString& from, const QString& to,
                          Params* params, const QString& code = {});

// The grouping of the consumption analysis: by customer type or by region.
enum class CustomerGroup { Type, Region };
// The caption of the group of customers without a type or region ("无类型", "无地区").
QString NoGroupCaption(CustomerGroup group);

// Q_Khlxtj / Q_KhZone (tab 6): per type or region containing text ("" for all), the net
// quantity, amount and profit of the period's sales and customer returns as khtype, xssl,
// xsje, xslr; an empty type or region under NoGroupCaption. By type or region.
QString CustomerGroupSumsSql(CustomerGroup group, const QString& text, const QString& from,
                             const QString& to, Params* params);
// Q_Khlxtj2 (tab 6): per customer of the group shown as caption (NoGroupCaption for the
// empty one) the net kh_name, xssl, xsje, xslr of the period; by customer name.
QString CustomerGroupMembersSql(CustomerGroup group, const QString& caption, const QString& from,
                                const QString& to, Params* params);

// The first day that counts as recent for "客户流失分析": today less the days.
QDate LostCustomerCutoff(int days, const QDate& today);
// Q_Khlsfx (tab 6): the customers with sales or returns before the cutoff of the days
// and none since, with their contact, type, region and the net quantity, amount and
// profit of their history; by customer code.
QString LostCustomersSql(int days, const QDate& today, Params* params);
// Q_Khlsfx1 (tab 6): the sale and return rows of the customer before the cutoff, newest
// first.
QString LostCustomerRowsSql(const QString& customer, int days, const QDate& today, Params* params);

}  // namespace jxc
