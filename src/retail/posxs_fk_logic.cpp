/*
 * Checks and posts the payment of a counter sale. CounterPaymentRefusal tests a CounterPayment
 * against the stored lines and master data, and PostCounterSale runs that same check inside its
 * own transaction before it writes. The due is no field of the payment: it is read from the lines
 * with CounterTotal. Refusals travel as text, empty meaning no objection, until the posting turns
 * one into a DbError. Change, rounding limits and points are reckoned in the whole ten-thousandths
 * that units() gives.
 */
#include "posxs_fk_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "bill_lines_logic.h"
#include "bill_posting_logic.h"
#include "globals.h"
#include "lookups.h"
#include "numbers_logic.h"
#include "posting.h"
#include "posxs_logic.h"
#include "session_logic.h"
#include "spxs_logic.h"

namespace jxc {

namespace {

const QString kCashAccount = QStringLiteral("现金");

// An amount in ten-thousandths, the money precision, so that sums and quotients of
// amounts are exact.
qint64 units(double amount) {
    // 87.5 becomes 875000. llround is needed instead of a cast, because a product landing just
    // below a whole number would lose one unit by truncation.
    return std::llround(RoundMoney(amount) * 10000.0);
}

// Checks all four amounts whatever the mode, so a bad bank card figure is refused in cash mode
// too, though it does not count towards the change there. The first objection is returned, under
// the name of its field.
QString amountRefusal(const CounterPayment& p) {
    const NumberField paid{.name = QStringLiteral("付款金额")};
    const NumberField card{.name = QStringLiteral("银行卡金额")};
    const NumberField voucher{.name = QStringLiteral("代金券金额")};
    const NumberField rounding{.name = QStringLiteral("抹零金额")};
    for (const auto& [value, field] :
         {std::pair{p.paid, &paid}, std::pair{p.bankCard, &card}, std::pair{p.voucher, &voucher},
          std::pair{p.rounding, &rounding}}) {
        if (QString why = CheckNumber(value, *field); !why.isEmpty()) return why;
        // Negatives no larger than kMoneyZero pass as zero.
        if (value < -kMoneyZero) return field->name + QStringLiteral("不能为负数，请重新输入！");
    }
    return {};
}

}  // namespace

// The switch has no default, which lets a compiler warn when a mode is added without a text.
QString CounterModeNoteText(CounterPayMode mode) {
    switch (mode) {
        case CounterPayMode::Cash:
            return QStringLiteral("现金结账:");
        case CounterPayMode::BankCard:
            return QStringLiteral("银行卡结账:");
        case CounterPayMode::Voucher:
            return QStringLiteral("代金券结账:");
        case CounterPayMode::Combined:
            return QStringLiteral("联合结账:");
    }
    return {};
}

double CounterChange(CounterPayMode mode, double due, double paid, double bankCard, double voucher,
                     double rounding) {
    // Due 87.50, paid 100 and rounding 0.50 give 1000000 + 5000 - 875000 = 130000, a change of
    // 13.00. A negative result is what is still missing. Bank card and voucher are ignored outside
    // the combined mode.
    qint64 c = units(paid) + units(rounding) - units(due);
    if (mode == CounterPayMode::Combined) c += units(bankCard) + units(voucher);
    return static_cast<double>(c) / 10000.0;
}

QString CounterRoundingLimitText(const QString& operatorName) {
    const QString limit =
        GetFirstValue(QStringLiteral("select a_zreoje from jxc_admin where a_name=?"),
                      {operatorName})
            .trimmed();
    // With "0" as the limit, just a rounding of zero gets through.
    return limit.isEmpty() ? QStringLiteral("0") : limit;
}

QString CounterRoundingRefusal(double rounding, double due, const QString& operatorName) {
    // NaN would slip through the comparisons, so finiteness is tested first.
    if (!std::isfinite(rounding) || rounding < -kMoneyZero)
        return QStringLiteral("抹零金额不能为负数，请重新输入！");
    if (units(rounding) > units(due))
        return QStringLiteral("抹零金额不能大于消费金额，请重新输入！");
    const QString limit = CounterRoundingLimitText(operatorName);
    // Compared in whole units, a rounding equal to the limit is accepted. The limit is kept as
    // text so that the message shows it as stored; text that is no number converts to 0.
    if (units(rounding) > units(limit.toDouble()))
        return QStringLiteral("您的最大抹零金额为") + limit +
               QStringLiteral("元，不能超过这一数值！");
    return {};
}

QString LoggedInRoundingRefusal(double rounding, double due) {
    // Must come before curAdminName is read, as the limit is looked up by that name.
    if (FollowLoggedInOperator() == OperatorState::Gone) return OperatorGoneText();
    return CounterRoundingRefusal(rounding, due, curAdminName);
}

qint64 CounterPoints(double due) {
    const qint64 perPoint = units(GetFirstValue(QStringLiteral("select jf_mfje from jxc_jfsz "
                                                               "order by id limit 1"))
                                      .toDouble());
    // A due of 99.90 with a rule of 10 gives 999000 / 100000 = 9 points; the integer division
    // drops the remainder. The guard below also keeps a missing rule from dividing by zero.
    const qint64 amount = units(due);
    if (perPoint <= 0 || amount <= 0) return 0;
    return amount / perPoint;
}

// The amounts are checked before the database is asked. The rounding is checked before the change
// because it counts as part of what was paid.
QString CounterPaymentRefusal(const CounterPayment& p) {
    if (QString why = amountRefusal(p); !why.isEmpty()) return why;
    if (p.billNo.isEmpty() || CounterLineCount(p.billNo) == 0)
        return QStringLiteral("单据中没有业务发生，不能保存！");
    // A number counts as used when it has either a counter header or a posted sales bill.
    if (RecordExists(QStringLiteral("jxc_posxsd"), QStringLiteral("1"),
                     QStringLiteral("where gl_djh=?"), {p.billNo}) ||
        BillPosted(SalesBillKind(), p.billNo))
        return BillSavedTwiceText(p.billNo);
    if (GetDefaultKhSn().isEmpty()) return QStringLiteral("请添加客户信息！");
    if (p.userSn.isEmpty() || !RecordExists(QStringLiteral("jxc_user"), QStringLiteral("1"),
                                            QStringLiteral("where u_sn=?"), {p.userSn}))
        return QStringLiteral("请添加导购信息！");
    if (p.ckSn.isEmpty() || !RecordExists(QStringLiteral("jxc_ckxx"), QStringLiteral("1"),
                                          QStringLiteral("where ck_sn=?"), {p.ckSn}))
        return QStringLiteral("请添加仓库信息！");
    if (!p.memberCardNo.isEmpty() && !FindCounterMember(p.memberCardNo, nullptr))
        return QStringLiteral("会员不存在，请重新输入！");
    const double due = CounterTotal(p.billNo);
    if (QString why = LoggedInRoundingRefusal(p.rounding, due); !why.isEmpty()) return why;
    // Due 50, paid 49 and rounding 1 come to 0 and pass; paid 48 leaves -1 and is refused.
    if (CounterChange(p.mode, due, p.paid, p.bankCard, p.voucher, p.rounding) < -kMoneyZero / 2)
        return QStringLiteral("付款金额不足，不能保存！");
    return {};
}

CounterPosted PostCounterSale(const CounterPayment& p) {
    Transaction tx;
    // Checked inside the transaction, so that check and writes belong together. Leaving by the
    // exception skips the commit. The check also follows the operator, so curAdminName is current
    // for the rows below.
    if (QString why = CounterPaymentRefusal(p); !why.isEmpty()) throw DbError(why);

    CounterPosted r;
    r.due = CounterTotal(p.billNo);
    r.change = CounterChange(p.mode, r.due, p.paid, p.bankCard, p.voucher, p.rounding);
    r.points = CounterPoints(r.due);
    // What stays in the till: due 87.50 with 0.50 rounded off keeps 87.00, however much was
    // tendered. The points above are earned on the full 87.50.
    const double kept = RoundMoney(r.due - p.rounding);

    CounterMember member;
    if (!p.memberCardNo.isEmpty()) FindCounterMember(p.memberCardNo, &member);
    // Taken before the update at the end, so the header records the balance without this sale's
    // points.
    const double pointsBefore = member.points.toDouble();

    const bool combined = p.mode == CounterPayMode::Combined;
    // Outside the combined mode the whole tendered amount is in paid, and the mode decides which
    // of the three columns receives it; the other two get 0.
    const double cash = p.mode == CounterPayMode::Cash || combined ? p.paid : 0;
    const double card = p.mode == CounterPayMode::BankCard ? p.paid : combined ? p.bankCard : 0;
    const double voucher = p.mode == CounterPayMode::Voucher ? p.paid : combined ? p.voucher : 0;

    SalesBill bill;
    bill.billNo = p.billNo;
    bill.khSn = GetDefaultKhSn();
    bill.khName = GetDefaultKhName();
    bill.ckSn = p.ckSn;
    bill.ckName =
        GetFirstValue(QStringLiteral("select ck_name from jxc_ckxx where ck_sn=?"), {p.ckSn});
    bill.userSn = p.userSn;
    bill.userName =
        GetFirstValue(QStringLiteral("select u_name from jxc_user where u_sn=?"), {p.userSn});
    bill.date = p.date;
    bill.note = CounterModeNoteText(p.mode) + MoneyText(r.due);
    bill.ownNote = true;
    // Used for all modes, card and voucher included.
    bill.account = kCashAccount;
    bill.enteredBy = curAdminName;
    // A counter sale is settled in full: due and received are what the till kept.
    bill.receivable = kept;
    bill.received = kept;

    ExecSql(QStringLiteral("insert into jxc_posxssp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,pos_dzl,"
                           "pos_zhje,a_name) select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name from jxc_lsxssp where gl_djh=? order by id"),
            {p.billNo});
    // pos_sfje takes paid alone, so for a combined payment it holds the cash part, with the card
    // and voucher parts in their own columns.
    ExecSql(QStringLiteral("insert into jxc_posxsd (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,"
                           "pos_sfje,pos_mlje,a_name,u_sn,pos_note,pos_zffs,pos_xj,pos_czk,pos_yhk,"
                           "pos_djq,pos_rjid,pos_bcjf,pos_jfye,pos_zlje,pos_zjf) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?,'',?,0,?,?)"),
            {p.billNo, member.sn, QString(p.date + QLatin1Char(' ') + p.time), bill.khSn, p.ckSn,
             r.due, p.paid, p.rounding, curAdminName, p.userSn, PostedText(p.note.trimmed()),
             static_cast<int>(p.mode), cash, card, voucher, r.points, r.change, pointsBefore});

    SalePostingVariant variant;
    variant.writtenOff = p.rounding;
    variant.logPrefix = QStringLiteral("增加POS销售单");
    PostSaleAs(bill, variant);

    // Adds to the stored value instead of writing back pointsBefore plus the points. Without a
    // card number member.sn is empty and no row is touched.
    if (!member.sn.isEmpty())
        ExecSql(QStringLiteral("update jxc_hyxx set hy_jf=coalesce(hy_jf,0)+? where hy_sn=?"),
                {static_cast<double>(r.points), member.sn});
    tx.commit();
    return r;
}

}  // namespace jxc
