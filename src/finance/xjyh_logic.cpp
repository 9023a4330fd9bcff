/*
 * Checks cash and bank movements, posts them to the money journal and opens the queries behind the
 * two grids of the window. A posting checks the amount and the handler first; inside its
 * transaction it then reads the account names by key, checks that the accounts exist and passes
 * signed rows to PostMoneyJournal. A deposit or a withdrawal writes one row, a transfer two. The
 * answer is a refusal to show, or an empty string once committed.
 */
#include "xjyh_logic.h"

#include "globals.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rename_logic.h"

namespace jxc {

namespace {

QString handlerRefusal(const CashMovement& m) {
    return m.handlerName.trimmed().isEmpty() ? QStringLiteral("请选择经办人！") : QString();
}

// The query selects the constant 1, so any text at all in the answer means that a row was found.
bool accountExists(const QString& name) {
    return !GetFirstValue(QStringLiteral("select 1 from jxc_yhzh where yh_name=? limit 1"), {name})
                .isEmpty();
}

// Every journal row names an existing account (the boxes list them; one may have been
// deleted since the dialog was filled).
QString accountRefusal(const QString& name) {
    return accountExists(name) ? QString() : QStringLiteral("请选择账户！");
}

// The amount arrives already signed, and the account is passed separately because a transfer makes
// two rows from one movement.
MoneyJournalEntry journalRow(const CashMovement& m, const QString& kind, const QString& account,
                             double amount, const QString& note) {
    MoneyJournalEntry e;
    e.date = m.date;
    e.kind = kind;
    e.amount = amount;
    e.handlerName = m.handlerName;
    e.handlerSn = m.handlerSn;
    e.account = account;
    e.note = note;
    e.operatorName = m.operatorName.isEmpty() ? curAdminName : m.operatorName;
    return e;
}

// The movement with its accounts named as they are now, read by their keys where the
// dialog gave them (a key that names no account leaves no name: refused as no account).
CashMovement named(const CashMovement& m) {
    CashMovement n = m;
    if (!m.accountSn.isEmpty())
        n.account = MasterName(NameKind::Account, m.accountSn).value_or(QString());
    if (!m.toAccountSn.isEmpty())
        n.toAccount = MasterName(NameKind::Account, m.toAccountSn).value_or(QString());
    return n;
}

// The sign makes the direction: 50 is posted as 50 for a deposit and as -50 for a withdrawal. The
// account check inside the transaction returns before anything is written.
QString postSingle(const CashMovement& typed, const QString& kind, double sign) {
    if (QString r = MovementAmountRefusal(typed.amount); !r.isEmpty()) return r;
    if (QString r = handlerRefusal(typed); !r.isEmpty()) return r;
    Transaction tx;
    const CashMovement m = named(typed);
    if (QString r = accountRefusal(m.account); !r.isEmpty()) return r;
    PostMoneyJournal(journalRow(m, kind, m.account, sign * RoundMoney(m.amount), m.note.trimmed()));
    tx.commit();
    return {};
}

}  // namespace

QString MovementAmountRefusal(double amount) {
    if (QString r = CheckNumber(amount, NumberField{QStringLiteral("金额")}); !r.isEmpty())
        return r;
    // Rounded before the comparison, so an amount that rounds away to nothing counts as not filled
    // in: 0 gets the first message, -5 the second.
    const double a = RoundMoney(amount);
    if (a == 0) return QStringLiteral("金额必须填写！");
    if (a < 0) return QStringLiteral("金额必须大于0！");
    return {};
}

QString PostDeposit(const CashMovement& m) {
    return postSingle(m, QStringLiteral("现金银行收款"), 1);
}

QString PostWithdrawal(const CashMovement& m) {
    return postSingle(m, QStringLiteral("现金银行付款"), -1);
}

QString PostTransfer(const CashMovement& typed) {
    // Keys decide only when both accounts have one, since a key cannot be compared with a name;
    // otherwise the two texts are compared.
    const bool keyed = !typed.accountSn.isEmpty() && !typed.toAccountSn.isEmpty();
    if (keyed ? typed.accountSn == typed.toAccountSn : typed.account == typed.toAccount)
        return QStringLiteral("出款、入款不能为同一个账户！");
    if (QString r = CheckNumber(typed.amount, NumberField{QStringLiteral("金额")}); !r.isEmpty())
        return r;
    const double amount = RoundMoney(typed.amount);
    if (amount <= 0) return QStringLiteral("金额必须大于0！");
    if (QString r = handlerRefusal(typed); !r.isEmpty()) return r;
    Transaction tx;
    const CashMovement m = named(typed);
    if (QString r = accountRefusal(m.account); !r.isEmpty()) return r;
    if (QString r = accountRefusal(m.toAccount); !r.isEmpty()) return r;
    // The stored balance, not a window's copy of it; an amount equal to it passes.
    const double balance = RoundMoney(
        GetFirstValue(QStringLiteral("select coalesce(yh_zje,0) from jxc_yhzh where yh_name=? "
                                     "order by id limit 1"),
                      {m.account})
            .toDouble());
    if (amount > balance) return QStringLiteral("转出的金额不能大于出款账户中的金额！");
    const QString kind = QStringLiteral("现金银行转账");
    // A transfer of 30 writes -30 for the paying account and 30 for the receiving one, under one
    // kind; the shared transaction keeps the pair together.
    PostMoneyJournal(journalRow(m, kind, m.account, -amount, m.note.trimmed()));
    // The second row keeps the note untrimmed; the journal's writer cleans both.
    PostMoneyJournal(journalRow(m, kind, m.toAccount, amount, m.note));
    tx.commit();
    return {};
}

void OpenXjyhAccounts() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xjyh1"),
                                 QStringLiteral("select * from jxc_yhzh order by id"));
}

QString XjyhJournalSql(bool byHandler) {
    return QStringLiteral(
               "select id,xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,xj_note from jxc_xjyh "
               "where xj_kmmc=? and xj_rq>=? and xj_rq<=?") +
           (byHandler ? QStringLiteral(" and u_name=?") : QString()) +
           QStringLiteral(" order by id");
}

void OpenXjyhJournal(const QString& account, const QString& from, const QString& to,
                     const QString& handlerName) {
    // kAllEmployees is the entry the window adds to its handler box, and it means no filter. For
    // any other name the SQL gains a fourth placeholder, so the handler must be bound last, after
    // account, from and to.
    const bool byHandler = handlerName != kAllEmployees;
    Params p{account, from, to};
    if (byHandler) p << handlerName;
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xjyh2"), XjyhJournalSql(byHandler), p);
}

}  // namespace jxc
