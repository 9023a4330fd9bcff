#pragma once
// Cash and bank accounts (jxc_yhzh): the list, adding, changing and deleting an account
// and its opening amount. Postings find an account by its name, so a name is borne by
// one account only; the account "现金" always exists.

#include <QString>

namespace jxc {

inline const QString kCashAccount = QStringLiteral("现金");

struct YhzhInput {
    QString type;
    QString name;
    double amount = 0;  // starting balance (add) or the balance written over (modify)
    QString note;
};

// "select * from jxc_yhzh order by id" into Q_Yhzh.
void OpenYhzhList();

// Adds the account; returns the refusal ("账户名称必须填写！", "账户类型必须填写！",
// "账户名称<name>已经存在！"), empty when added.
QString AddAccount(const YhzhInput& input);
// Changes the account of that code; refuses "现金" ("“现金”不能修改！") besides the refusals
// of AddAccount (the account's own name is no clash). The balance is written only while
// the account is not in use; a new name is carried to the account's journal rows.
QString ModifyAccount(const QString& yhSn, const YhzhInput& input);
// A journal row names the account: its balance then moves only with its rows.
bool AccountInUse(const QString& yhSn);
// The stored values of the account, empty fields when there is none.
YhzhInput ReadAccount(const QString& yhSn);
// Why the account cannot be deleted ("“现金”不能删除！", "该银行账户已有业务发生，不能删除！"
// when any row keeps its name: a journal row, a pending bill, a deleted journal row), empty
// when it can.
QString AccountDeleteRefusal(const QString& yhSn);
void DeleteAccount(const QString& yhSn);

// Why the opening amount cannot be set: a journal row names the account already
// ("该银行账户已有业务发生，不能建立期初帐！"); empty when it can.
QString OpeningAmountRefusal(const QString& yhSn);
// Sets the balance to the opening amount (no journal row).
void SetOpeningAmount(const QString& yhSn, double amount);

}  // namespace jxc
