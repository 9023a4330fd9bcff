/*
 * Builds vouchers for money moved outside the bills and turns them into named report values. The
 * dialog builders take the values passed in and sign with the logged-in operator's name, while
 * SavedEntryVoucher takes both names from the stored entry. CashVoucherVariables accepts a voucher
 * from either route.
 */
#include "cash_voucher_logic.h"

#include "capitals.h"
#include "datamodule.h"
#include "globals.h"

namespace jxc {

QMap<QString, QString> CashVoucherVariables(const CashVoucher& v) {
    // The digit cells are the base map; a named value set below would replace a cell of the same
    // name.
    QMap<QString, QString> vars = VoucherDigitCells(v.amount);
    vars[QStringLiteral("bTitle")] =
        companyShortName + (v.receipt ? QStringLiteral("收款单") : QStringLiteral("付款单"));
    vars[QStringLiteral("fymc")] = v.fymc;
    vars[QStringLiteral("fkfs")] = v.fkfs;
    vars[QStringLiteral("sf")] = AmountToCapitals(v.amount);
    vars[QStringLiteral("pnote")] = v.note;
    vars[QStringLiteral("uname")] = v.handlerName;
    vars[QStringLiteral("aname")] = v.operatorName;
    return vars;
}

CashVoucher DepositVoucher(const QString& account, double amount, const QString& handler,
                           const QString& note) {
    // The account's name serves twice: 现金 gives 现金(进款) as fymc and 现金 as fkfs.
    return {
        true,          account + QStringLiteral("(进款)"), account, amount, handler, curAdminName,
        note.trimmed()};
}

CashVoucher WithdrawalVoucher(const QString& account, double amount, const QString& handler,
                              const QString& note) {
    return {
        false,         account + QStringLiteral("(出款)"), account, amount, handler, curAdminName,
        note.trimmed()};
}

CashVoucher FeeEntryVoucher(bool income, const QString& type, const QString& account, double amount,
                            const QString& handler, const QString& note) {
    return {income, type, account, amount, handler, curAdminName, note.trimmed()};
}

bool SavedEntryVoucher(int entryId, CashVoucher* out) {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select a.fy_sc,a.fy_lx,coalesce(a.fy_je,0),b.u_name,a.a_name,a.fy_note "
                       "from jxc_yyfy a join jxc_user b on a.u_sn=b.u_sn where a.id=?"),
        {entryId});
    const bool found = q.next();
    // The caller's voucher is left as it was when no row is found.
    if (found) {
        const bool income = ValueText(q.value(0)) == QStringLiteral("收入");
        // The sign is turned for entries other than 收入: a stored -50 becomes 50 on a payment
        // voucher.
        const double stored = q.value(2).toDouble();
        *out = {income,
                ValueText(q.value(1)),
                QString(),
                income ? stored : -stored,
                ValueText(q.value(3)),
                ValueText(q.value(4)),
                ValueText(q.value(5))};
    }
    q.finish();
    return found;
}

}  // namespace jxc
