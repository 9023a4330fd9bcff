#pragma once
// Cash and bank: the account list, one account's money journal over a period, and the
// three movements entered outside the bills (deposit, withdrawal, transfer). Each
// movement is one transaction: its journal rows and the balances they move, or nothing.

#include <QString>

#include "datamodule.h"

namespace jxc {

inline const QString kAllEmployees = QStringLiteral("所有员工");

// What a deposit, withdrawal or transfer dialog hands over.
struct CashMovement {
    QString date;          // xj_rq "yyyy-mm-dd" (the dialogs pass today)
    QString account;       // yh_name: the account moved (transfer: the account paying out)
    QString toAccount;     // transfer: the account paying in
    double amount = 0;     // as entered, positive
    QString handlerName;   // u_name as the handler box shows it
    QString note;          // as typed
    QString operatorName;  // empty: the operator logged in, as named when it is written
    // The keys of the handler and the accounts where the dialog has them: the journal then
    // stores their names as they are now, not as the boxes showed them.
    QString handlerSn;
    QString accountSn;
    QString toAccountSn;
};

// The refusal of a movement's amount: "金额必须填写！" for 0, "金额必须大于0！" below 0,
// the number rule's text for no number or one beyond the bounds; empty when it passes.
QString MovementAmountRefusal(double amount);

// "现金银行收款" / "现金银行付款": the refusal, empty when posted.
QString PostDeposit(const CashMovement& m);
QString PostWithdrawal(const CashMovement& m);
// "现金银行转账": two rows, the paying account's first. Refuses the same account on both
// sides, an amount not above 0 and one above the paying account's balance (read inside
// the transaction, at 4 decimals).
QString PostTransfer(const CashMovement& m);

// Q_Xjyh1: every account by id.
void OpenXjyhAccounts();
// Q_Xjyh2: the account's journal rows dated from..to (both included), of one handler
// unless handlerName is "所有员工", by id.
void OpenXjyhJournal(const QString& account, const QString& from, const QString& to,
                     const QString& handlerName);
QString XjyhJournalSql(bool byHandler);

}  // namespace jxc
