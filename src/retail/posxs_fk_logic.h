#pragma once
// The counter's payment without widgets: the change, the rounding check, the points
// and the posting of the sale through the shared sale posting.

#include <QString>

namespace jxc {

// Payment modes: cash "现金(F6)", bank card "银行卡(F7)", voucher "代金券(F8)",
// combined "联合结账(F9)".
enum class CounterPayMode { Cash = 1, BankCard = 2, Voucher = 3, Combined = 4 };

// "现金结账:", "银行卡结账:", "代金券结账:", "联合结账:".
QString CounterModeNoteText(CounterPayMode mode);

// What the payment dialog hands to the posting.
struct CounterPayment {
    QString billNo;
    QString memberCardNo;  // empty without a member
    QString ckSn;          // the counter's warehouse
    QString userSn;        // the counter's guide
    CounterPayMode mode = CounterPayMode::Cash;
    double paid = 0;      // tendered; the cash part in the combined mode
    double bankCard = 0;  // combined mode only
    double voucher = 0;   // combined mode only
    double rounding = 0;  // written off within the operator's limit
    QString note;
    QString date;  // "yyyy-MM-dd", the day of payment
    QString time;  // "hh:mm:ss"
};

// The change: paid (+ bank card + voucher in the combined mode) + rounding - due.
double CounterChange(CounterPayMode mode, double due, double paid, double bankCard, double voucher,
                     double rounding);

// The operator's rounding limit (a_zreoje) as stored, "0" when empty.
QString CounterRoundingLimitText(const QString& operatorName);
// Why the rounding cannot be applied, empty when it can: negative, above the due, or
// above the operator's limit.
QString CounterRoundingRefusal(double rounding, double due, const QString& operatorName);
// The same for the operator logged in, read by his key first: another copy may have renamed
// him since the login. An operator deleted meanwhile is refused (OperatorGoneText).
QString LoggedInRoundingRefusal(double rounding, double due);

// Points earned on a due: the whole number of times the points rule's amount per point
// (jf_mfje) goes into it, reckoned in exact decimals; 0 without a rule or with a rule of
// 0 or less.
qint64 CounterPoints(double due);

// What a posted payment came to.
struct CounterPosted {
    double due = 0;     // the sum of the lines, before rounding
    double change = 0;  // pos_zlje
    qint64 points = 0;  // pos_bcjf
};

// Why the payment cannot be posted, empty when it can (read with the sale's lines):
// a negative amount, rounding above the due or the limit, too little paid, no lines, a
// sale posted already, no default customer, guide or warehouse, an unknown member.
QString CounterPaymentRefusal(const CounterPayment& payment);

// Posts the counter sale in one transaction: the counter lines and header, the sales
// bill of the same number (due and received net of the rounding, the rounding as
// written off), the "现金" account and money journal "商品销售", the day's and month's
// figures with cost at g_jj, movement rows and journal, stock, the guide's and the
// default customer's counters (the customer's balance does not move), the member's
// points and the log. Refused with DbError (CounterPaymentRefusal's text or the sale
// posting's), nothing written.
CounterPosted PostCounterSale(const CounterPayment& payment);

}  // namespace jxc
