#pragma once
// Money amounts in Chinese financial capitals for printed bills and vouchers,
// e.g. 1000010.50 -> 壹佰万零壹拾元伍角.

#include <QChar>
#include <QMap>
#include <QString>

namespace jxc {

// The amount given as text (an optional leading "-", digits, at most one ".") in
// capitals; the empty text for zero, for text with other characters and for amounts
// too large for the unit words (more than 28 digits before the point). Decimals
// after the second are dropped, not rounded.
QString AmountToCapitals(const QString& amount);
// The same for an amount held as a number: written with two fixed decimals (rounded
// to the fen), never in exponent form.
QString AmountToCapitals(double amount);

// Capital of one digit character; the empty text for "." and anything else.
QString DigitToCapital(QChar digit);
// Unit word of digit position p counted from the right of the amount in fen
// (1 分, 2 角, 3 none, 4 拾 ...); the empty text outside 1 to 30.
QString CapitalUnitName(int position);

// The twelve digit cells of every voucher (receipts and payments of money, supplier
// payments and customer collections, wherever printed), named fen,
// jiao, yuan, shi, bai, qian, wan, shiwan, baiwan, qianwan, yi, shiyi. The amount written
// "#.00" (no digit before the point below 1) fills the cells from the right, "￥" in the
// cell left of the highest integer digit and none without one; a negative amount's minus
// sign takes a cell of its own, "￥" one further left; a tenth integer digit goes into
// shiyi, later ones are not shown.
QMap<QString, QString> VoucherDigitCells(double amount);

// One party of a collection or payment voucher: its full name, telephone and address.
struct VoucherParty {
    QString name, tele, address;
};

// The payer's and payee's columns of a collection or payment voucher, named payerName,
// payerTele, payerAddress, payeeName, payeeTele and payeeAddress. The money goes from
// the customer to the company on a collection and from the company to the supplier on a
// payment, and the columns say so.
QMap<QString, QString> VoucherParties(bool collection, const VoucherParty& company,
                                      const VoucherParty& partner);

}  // namespace jxc
