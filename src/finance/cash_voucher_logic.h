#pragma once
// The receipt and payment voucher of money moved outside the bills: one filling for the
// deposit, withdrawal, expense and income dialogs and for a saved expense or income
// entry. The values go into the voucher template shared with the partner vouchers.

#include <QMap>
#include <QString>

namespace jxc {

struct CashVoucher {
    bool receipt = true;  // "收款单", else "付款单"
    QString fymc;         // what the money is for
    QString fkfs;         // the account's name, or empty
    double amount = 0;
    QString handlerName;
    QString operatorName;
    QString note;
};

// The report values: bTitle, fymc, fkfs, sf (capitals), pnote, uname, aname and the twelve
// digit cells. The voucher prints the day it is printed itself.
QMap<QString, QString> CashVoucherVariables(const CashVoucher& v);

// The voucher of the deposit and withdrawal dialogs and of the expense and income dialogs.
CashVoucher DepositVoucher(const QString& account, double amount, const QString& handler,
                           const QString& note);
CashVoucher WithdrawalVoucher(const QString& account, double amount, const QString& handler,
                              const QString& note);
CashVoucher FeeEntryVoucher(bool income, const QString& type, const QString& account, double amount,
                            const QString& handler, const QString& note);
// The voucher of a saved entry of jxc_yyfy by id (handler joined from jxc_user); false
// when the entry or its handler is not there.
bool SavedEntryVoucher(int entryId, CashVoucher* out);

}  // namespace jxc
