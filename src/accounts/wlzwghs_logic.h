#pragma once
// The statements of the supplier account window's first tab: every receipt, purchase
// return and payment with its payable, paid, open and discount amounts, and the goods and
// money behind the selected document; and the variables of its prints (the payment
// voucher, the receipt and the return).

#include <QMap>
#include <QString>

#include "datamodule.h"

namespace jxc {

// Q_GhsDJ: the documents dated from..to of the suppliers whose code, short code or name
// contains text ("全部供货商", "当前列表供货商" and an empty text mean every supplier);
// newest date first, on one date receipts, returns, then payments, higher numbers first.
// Payments fully allocated to receipts have no row.
// With code (a supplier taken from the list), that supplier's documents alone.
QString GhsDjSql(const QString& text, const QString& from, const QString& to, Params* params,
                 const QString& code = {});
// Q_GhsDjList: the movement rows of the document, quantity and amount as absolute values.
QString GhsDjListSql();
// Q_GhsDjFk: the money paid for the document: at the receipt, by payments naming it, by
// prepayment used for it and by payments spread over the open receipts, by number; its
// parameters in params.
QString GhsDjFkSql(const QString& number, Params* params);

// The document a print is made of: a row of the bill list or of the event list
// (setPrinPara, setPrinPara6), or a money-journal row (setPrinPara4).
struct SupplierPrintRow {
    QString ghsSn;
    QString number;        // djh (gl_djh of a journal row)
    QString warehouse;     // ck_name
    QString date;          // rq (xj_rq)
    QString note;          // dnote (xj_note)
    QString handler;       // u_name
    QString operatorName;  // a_name
    QString kind;          // zflx (xj_dlx)
    double due = 0;        // yfje
    double paid = 0;       // sfje (the voucher amount; xj_je of a journal row)
    bool journalRow = false;
};
// The report variables of the row's print by the number's prefix: "CJ" the receipt, "CT"
// the return (amounts shown positive), "GF" the payment voucher; empty for any other.
// A journal row takes a bill's amounts from its stored header and a payment's amount
// from the journal, negated.
QMap<QString, QString> SupplierPrintVariables(const SupplierPrintRow& row);

// The variables of a payment voucher for the amount (the company, supplier, number,
// method, note, handler and operator given), the capitals in "sf" and the digit cells.
QMap<QString, QString> PaymentVoucherVariables(const QString& ghsSn, const QString& number,
                                               const QString& method, const QString& note,
                                               const QString& handler, const QString& operatorName,
                                               double amount);

}  // namespace jxc
