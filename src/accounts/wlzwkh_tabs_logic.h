#pragma once
// The statements of the customer account window's history tabs: the account of each
// customer over a period, the money received from them, their events, the consumption
// by customer type and region and the customers gone quiet.
//
// Every statement takes the period from..to as "yyyy-mm-dd" texts (inclusive) and the
// search texts as bound "contains" patterns. The customers are read first and each one's
// rows are reached through the indexes led by the customer code and the date, so that
// only the period's rows are read whatever the length of the history.

#include <QDate>
#include <QString>

#include "datamodule.h"

namespace jxc {

// Q_Khzw (tab 4): one row per customer whose name or short code contains text with the
// period's totals: sales xsje (receivable of the sales), returns thje (negative), their sum
// hjje (= ysje), the received ssje (at the sales and returns and the collections' unallocated
// parts) and the open qkje = hjje - ssje. Each total is summed per customer and joined to
// the customer rows; a missing total is 0. By customer code.
QString CustomerAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params);

// Q_Khhk (tab 5): the money received from the customers whose name or short code contains
// text: collections ("收款单收款", their unallocated part), sales with money received
// ("商品销售", or "销售换货" for an exchange sale) and returns with money paid back
// ("顾客退货"); by number.
QString CustomerCollectionsSql(const QString& text, const QString& from, const QString& to,
                               Params* params);

// Q_Khsj (tab 7): the events of those customers: collections with an amount and opening
// rows, sales and returns with their receivable, received, discount and open amounts;
// by number.
QString CustomerEventsSql(const QString& text, const QString& from, const QString& to,
                          Params* params);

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
