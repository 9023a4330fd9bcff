#pragma once
// The posting of an approved bill, written once for every bill kind: the checks before
// anything is written, the settlement of a difference between due and paid, and the
// steps every kind runs (discount line, money journal, partner counter and balance,
// prepayment row, movement rows and journal, handler counter, log). What a kind does
// on its own (its header row, its day and month figures, its stock movement) it hands
// in as BillPostingSteps. Runs inside the caller's transaction.

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"

namespace jxc {

// Amounts and quantities within the money precision count as zero.
inline constexpr double kMoneyZero = 0.00005;

// What every bill header carries besides its partner and its two amounts, which each
// kind's own bill struct (PurchaseReceipt, SalesBill) names in its own words.
struct BillHeaderBase {
    QString billNo;
    QString ckSn;  // warehouse key
    QString ckName;
    QString date;    // "yyyy-mm-dd"
    QString userSn;  // handler key
    QString userName;
    QString note;       // as typed: the posting stores it cleaned (PostedText)
    QString sn2;        // paper document number, as typed: stored cleaned as well
    QString account;    // name of the cash or bank account in jxc_yhzh
    QString accountSn;  // its key where the window has one: the posting takes its name then
    QString choice;     // settlement of a difference: "yfk", "yh", "qk" or empty
    QString enteredBy;  // operator written into header and journal; empty: curAdminName
    // The note is the program's own text (a counter sale's payment line with its amount),
    // not the user's: stored as it is.
    bool ownNote = false;
};

// The header values every bill kind carries, whatever its window calls them.
struct BillHeader : BillHeaderBase {
    QString partnerSn;    // supplier or customer code
    QString partnerName;  // as shown
    double due = 0;       // R: payable or receivable, the sum of the line amounts
    double paid = 0;      // P: paid or received
};

// How a kind's own bill struct (PurchaseReceipt, SalesBill) names its partner and
// amounts; the rest it has from BillHeaderBase.
template <class Bill>
struct BillMembers {
    QString Bill::*partnerSn;
    QString Bill::*partnerName;
    double Bill::*due;
    double Bill::*paid;

    BillHeader header(const Bill& b) const {
        BillHeader h;
        static_cast<BillHeaderBase&>(h) = b;
        h.partnerSn = b.*partnerSn;
        h.partnerName = b.*partnerName;
        h.due = b.*due;
        h.paid = b.*paid;
        return h;
    }
    Bill bill(const BillHeader& h) const {
        Bill b;
        static_cast<BillHeaderBase&>(b) = h;
        b.*partnerSn = h.partnerSn;
        b.*partnerName = h.partnerName;
        b.*due = h.due;
        b.*paid = h.paid;
        return b;
    }
};

// The refusal of a header that cannot be saved, empty when it can: no number, a date
// that is not "yyyy-mm-dd", a due or paid amount (or their difference) that breaks the
// rule for numbers (no finite number: "<应付金额>必须为数字！"; beyond 10^11: "<应付金额>
// 超出范围（绝对值不能超过100000000000）").
// A date outside the books' range is refused as well (BillDateRefusal).
QString BillHeaderRefusal(const BillKindSpec& kind, const BillHeader& bill);
// The range of bill dates the books take: from the first day the queries list ("所有时间",
// 2010-01-01) to one year after today. The refusal of a "yyyy-mm-dd" date outside it,
// "单据日期<date>超出范围（2010-01-01至<today+1y>），不能保存！"; empty inside it.
QString BillDateRefusal(const QString& date, const QDate& today);
// The refusal of the bill's lines in the kind's line table, empty when every line's
// price, quantity and amount (and factor and discounted amount where the kind has them)
// keeps the rule for numbers: "商品<code>的单价超出范围（...），不能保存！" for the first
// line that does not.
QString BillLinesRefusal(const BillKindSpec& kind, const QString& billNo);
// "单据 <no> 已经保存过，不能重复保存！".
QString BillSavedTwiceText(const QString& billNo);

// The refusal of a posting, empty when the bill may be posted. In this order: the
// header's refusal, a bill posted already, no goods line, a line breaking the rule for
// numbers, unknown partner, handler, warehouse or account (by its key where given), an
// unknown settlement choice.
QString BillPostRefusal(const BillKindSpec& kind, const BillHeader& bill);

// Whether a difference D = due - paid asks for a settlement choice: a positive one
// always, a negative one where the kind settles overpayments.
bool NeedsSettlement(const BillKindSpec& kind, double difference);

// How a difference between due and paid is settled.
struct BillSettlement {
    double due = 0;               // R, rounded
    double paid = 0;              // P, rounded
    double difference = 0;        // D = R - P
    QString choice;               // the choice where it counts, else empty
    bool discount = false;        // "yh" for less paid: a discount line of -D
    bool fromPrepayment = false;  // "yfk": the partner's prepayment covers D
    bool owing = false;           // "qk" for less paid: the partner owes D
    bool gain = false;            // "qk" for more paid: what is paid is kept as due

    // The header's due, paid and discount amounts.
    double headerDue() const { return discount || gain ? paid : due; }
    double headerPaid() const { return fromPrepayment ? due : paid; }
    double headerDiscount() const { return discount ? difference : 0; }
    // What the partner comes to owe by the bill (before the kind's balance sign).
    double owed() const { return discount || gain ? 0 : difference; }
};
BillSettlement SettleBill(const BillKindSpec& kind, double due, double paid, const QString& choice);

// What a kind's posting does on its own.
struct BillPostingSteps {
    // Inserts the bill's header row from stored, the bill as the posting stores it (its
    // texts cleaned); op is the operator of the bill.
    std::function<void(const BillSettlement&, const BillHeader& stored, const QString& op)>
        writeHeader;
    // Adds the bill's day and month figures.
    std::function<void(const BillSettlement&)> addFigures;
    // Moves the stock of the goods lines (read before the discount line was added).
    std::function<void(const std::vector<PostedLine>&)> moveStock;
    // Operator of the prepayment row: the bill's operator, or the one posting.
    bool prepaymentByBillOperator = false;
    // Whether a direct save counts the bill for its handler (a sale of lent goods does not).
    bool raiseHandlerCount = true;
    // The log line of a direct save starts with this instead of "增加<name>".
    QString logPrefix;
};

// The money journal row of a bill's paid amount: the kind's cash kind and sign, the
// bill's date, number, names (handler, warehouse and account as stored now, read by their
// keys), account and note, under operator op.
void PostBillMoneyJournal(const BillKindSpec& kind, const BillHeader& bill, double paid,
                          const QString& op);

// The bill as a posting stores it: its note (unless it is the program's own) and its
// paper document number cleaned (PostedText).
BillHeader StoredBillHeader(const BillHeader& bill);

// The bill with the names of the rows it posts as they are stored now, read by their
// keys: partner, handler, warehouse and (where its key is given) account. A box may show
// a name since changed (a rename left in the box); every row the posting writes then
// keeps one name, the one a later rename carries. A key that names no row leaves the
// shown name (the refusal tells of it).
BillHeader NamedBillHeader(const BillKindSpec& kind, const BillHeader& bill);

// Posts the bill of the kind, which the kind's refusal has let pass: the shared steps
// with the kind's own ones between them, on the bill as stored (StoredBillHeader). An
// approval (approval true) does not raise the handler's counter again (the pending save
// did) and logs
// "<name><no>通过审核，共n种商品" instead of "增加<name><no>，共n种商品". Runs inside
// the caller's transaction.
void PostBill(const BillKindSpec& kind, const BillHeader& bill, const BillPostingSteps& steps,
              bool approval);

// Two shared steps for postings that write bills of a kind outside PostBill (the
// receipts of a transfer sale): one movement row per line of the posted bill, and the
// movement journal of its goods lines with a quantity above 0 (date and operator given).
void WriteBillMovementRows(const BillKindSpec& kind, const QString& billNo);
void WriteBillMovementJournal(const BillKindSpec& kind, const QString& billNo, const QString& date,
                              const QString& op);

}  // namespace jxc
