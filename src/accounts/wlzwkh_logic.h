#pragma once
// The statements of the customer account window's first tab: every sale, return and
// collection with its due, received, discount and open amounts, and the goods and money
// behind the selected document; and the variables of a collection voucher.

#include <QMap>
#include <QString>

#include "datamodule.h"

namespace jxc {

// Q_KhDj: the documents dated from..to of the customers whose code, short code or name
// contains text ("全部客户", "当前客户" and an empty text mean every customer); newest date
// first, on one date sales, returns, then collections, higher numbers first. Collections
// fully allocated to bills have no row. With code (a customer taken from the list), that
// customer's documents alone.
QString KhDjSql(const QString& text, const QString& from, const QString& to, Params* params,
                const QString& code = {});
// Q_KhDjList: the movement rows of the document, return rows turned positive.
QString KhDjListSql();
// Q_KhDjFk: the money received for the document: at the sale, by collections naming it, by
// prepayment used for it and by collections spread over the open bills, by number; its
// parameters in params.
QString KhDjFkSql(const QString& number, Params* params);

// The variables of a collection voucher for the amount (the company, customer, number,
// method, note, handler and operator given), the capitals in "sf" and the digit cells.
QMap<QString, QString> CollectionVoucherVariables(const QString& khSn, const QString& number,
                                                  const QString& method, const QString& note,
                                                  const QString& handler,
                                                  const QString& operatorName, double amount);

}  // namespace jxc
