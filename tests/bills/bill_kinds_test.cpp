// The routines every bill kind shares, run through each kind's own entry points: the
// pending save and approval against the direct posting, the posting's refusals, the
// renumbering of working lines, the working-line deletions and the scratch and pending
// line copies.

#include <QDate>
#include <QMap>
#include <functional>
#include <vector>

#include "bill_kind_logic.h"
#include "bill_logic.h"
#include "bill_posting_logic.h"
#include "cgjh_lines_logic.h"
#include "cgjh_logic.h"
#include "globals.h"
#include "posting_fixture.h"
#include "spxs_lines_logic.h"
#include "spxs_logic.h"

using namespace jxc;
using jxc::test::dumpDatabase;
using jxc::test::dumpTable;
using jxc::test::seed::kGoodsA;     // preset purchase 5, sale 7, barcode 690001
using jxc::test::seed::kGoodsB;     // preset purchase 8, sale 11
using jxc::test::seed::kHandler;    // 张三
using jxc::test::seed::kWarehouse;  // 主仓库

namespace {

// Runs the same bill scenarios for purchase and sales by looping over a table of entry points, one
// row per kind. A scenario fills a Bill, headerOf turns it into the shared header, and receiptOf
// or saleOf turns that into the struct the kind's routines take. Working lines are inserted
// straight into the table named by the kind's spec, and they must be there before the bill is
// posted or saved as pending. Outcomes are judged by comparing table dumps, by refusal texts and
// by the books checks. The date range test stands apart: it needs no database and passes its own
// current day.
const QString kDate = QStringLiteral("2024-03-15");
// The seed's supplier and customer share this code.
const QString kPartner = test::seed::kSupplier;

// The tables a posting of either kind writes.
const QStringList kPostedTables = {
    "jxc_jhd",       "jxc_jhsp",     "jxc_lsxsd", "jxc_lsxssp", "jxc_xjyh",     "jxc_yhzh",
    "jxc_ghsxx",     "jxc_ghsfk",    "jxc_khxx",  "jxc_khfk",   "jxc_tempyyfx", "jxc_kcjs",
    "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp",  "jxc_goods",  "jxc_user",
};

// What the shared books check leaves open and the routines here always write: the
// amount of every line, working ones too, a sales line's discounted amount and a pending
// header's amounts.
void expectLineAndPendingAmounts() {
    // Only null fails here; a stored amount of 0 passes. The counts have no bill filter, so they
    // also cover rows left by the kind that ran earlier in the same loop.
    for (const char* check :
         {"select count(*) from jxc_jhsp where jh_zje is null",
          "select count(*) from jxc_lsxssp where ls_zje is null or ls_zhje is null",
          "select count(*) from jxc_shdj where sh_yfje is null or sh_sfje is null"})
        EXPECT_EQ(GetFirstValue(QString::fromLatin1(check)), "0") << check;
}

// The test's own view of a bill, turned into each kind's struct below.
struct Bill {
    // Has no default: a test sets it through Kind::number, because the prefix depends on the kind.
    QString billNo;
    // Matches the lines addUsualLines writes, 10 x 6 + 4 x 10 = 100. A test that changes those
    // lines has to change this too.
    double due = 100;
    // Equal to due by default, so there is no difference to settle and the empty choice below is
    // acceptable.
    double paid = 100;
    // How a difference between due and paid is settled, as the code the posting takes, such as
    // "qk", "yh" or "yfk".
    QString choice;
    QString partnerSn = kPartner;
    QString ckSn = kWarehouse;
    QString userSn = kHandler;
    QString date = kDate;
    QString account = test::seed::kAccount;
};

// The names come from the seed whatever codes the bill carries. A test that sets userSn or ckSn to
// "999999" therefore still passes a valid looking name, and the refusal it expects has to come
// from the code.
BillHeader headerOf(const Bill& b, const QString& partnerName) {
    BillHeader h;
    h.billNo = b.billNo;
    h.partnerSn = b.partnerSn;
    h.partnerName = partnerName;
    h.ckSn = b.ckSn;
    h.ckName = test::seed::kWarehouseName;
    h.date = b.date;
    h.due = b.due;
    h.paid = b.paid;
    h.userSn = b.userSn;
    h.userName = test::seed::kPurchaseHandlerName;
    // The approvals in kinds() pass this same note. It has to stay equal there, or the directly
    // posted and the approved bill could differ by their note alone.
    h.note = QStringLiteral("备注");
    h.sn2 = QStringLiteral("P-1");
    h.account = b.account;
    h.choice = b.choice;
    return h;
}

PurchaseReceipt receiptOf(const Bill& b) {
    return kReceiptMembers.bill(headerOf(b, test::seed::kSupplierName));
}

SalesBill saleOf(const Bill& b) {
    SalesBill s = kSaleMembers.bill(headerOf(b, test::seed::kCustomerName));
    // The shared header has no reminder date, so it is set after the conversion. The sales
    // approval in kinds() passes the same day, which keeps both routes comparable.
    s.reminderDate = QStringLiteral("2024-04-30");
    return s;
}

// One bill kind as its windows reach it.
struct Kind {
    const char* name;
    const BillKindSpec& (*spec)();
    // The pending tables and the log are left out on purpose of the comparison: saving as pending
    // and approving leaves rows there that a direct posting does not.
    QStringList postedTables;  // what its posting writes
    // Returns an empty string when the bill can be posted, otherwise the message that post throws
    // for the same bill.
    QString (*refusal)(const Bill&);
    // Throws DbError when the bill is refused, and must then leave the database as it was.
    void (*post)(const Bill&);
    void (*savePending)(const Bill&);
    bool (*approve)(const QString& billNo, double paid, const QString& choice);
    // Returns the number drawn for the new date. It returns a new number even for a posted bill,
    // whose lines stay where they are.
    QString (*renumber)(const QString& billNo, const QString& date);
    void (*deleteLines)(const QString& billNo);
    void (*deleteLine)(qint64 lineId);
    // Returns the id of the added line, or 0 when no goods carry the code. Throws DbError when the
    // bill is already posted.
    qint64 (*barcode)(const QString& billNo, const QString& code);
    // Both scratch copies return how many lines they took over and leave the scratch list empty.
    int (*scratchToBill)(const QString& billNo);
    int (*scratchToPending)(const QString& billNo);
    // Returns false when the line does not belong to the pending bill of that number.
    bool (*updatePendingLine)(const QString& billNo, qint64 lineId, double price, double qty);

    // The first six digits of the tail are the bill date as yyMMdd, so "240315010001" belongs to
    // 2024-03-15.
    QString number(const QString& tail) const { return spec().prefix + tail; }
};

const std::vector<Kind>& kinds() {
    // Built on the first call and shared by the tests afterwards. The initializers are positional,
    // so their order must follow the fields of Kind; several neighbours have the same signature
    // and would swap without a compile error.
    static const std::vector<Kind> all = {
        {"purchase",
         PurchaseBillKind,
         {"jxc_jhd", "jxc_jhsp", "jxc_xjyh", "jxc_yhzh", "jxc_ghsxx", "jxc_ghsfk", "jxc_tempyyfx",
          "jxc_kcjs", "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp", "jxc_goods", "jxc_user"},
         [](const Bill& b) { return PurchasePostRefusal(receiptOf(b)); },
         [](const Bill& b) { PostPurchaseReceipt(receiptOf(b)); },
         [](const Bill& b) { SavePendingPurchase(receiptOf(b)); },
         [](const QString& no, double paid, const QString& choice) {
             return ApprovePendingPurchase(no, paid, QStringLiteral("备注"), choice);
         },
         RenumberPurchaseBill,
         DeleteWorkingLines,
         DeleteWorkingLine,
         [](const QString& no, const QString& code) {
             return AddBarcodeLine(no, code, QStringLiteral("2"));
         },
         ScratchToReceipt,
         ScratchToPending,
         [](const QString& no, qint64 id, double price, double qty) {
             return UpdatePendingLine(no, id, price, qty);
         }},
        {"sales",
         SalesBillKind,
         {"jxc_lsxsd", "jxc_lsxssp", "jxc_xjyh", "jxc_yhzh", "jxc_khxx", "jxc_khfk", "jxc_tempyyfx",
          "jxc_kcjs", "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp", "jxc_goods", "jxc_user"},
         [](const Bill& b) { return SalePostRefusal(saleOf(b)); },
         [](const Bill& b) { PostSale(saleOf(b)); },
         [](const Bill& b) { SavePendingSale(saleOf(b)); },
         [](const QString& no, double paid, const QString& choice) {
             return ApprovePendingSale(no, paid, QStringLiteral("备注"), choice,
                                       QStringLiteral("2024-04-30"));
         },
         RenumberSalesBill,
         DeleteSalesWorkingLines,
         DeleteSalesWorkingLine,
         [](const QString& no, const QString& code) {
             return AddSalesBarcodeLine(no, code, QStringLiteral("0"));
         },
         ScratchToSalesLines,
         ScratchToPendingSalesLines,
         [](const QString& no, qint64 id, double price, double qty) {
             // The sales routine takes one more number between price and quantity. With 1 there,
             // price 3 and quantity 3 add 9 to the payable, as they do for a purchase, and one
             // expected value serves both kinds.
             return UpdatePendingSalesLine(no, id, price, 1, qty);
         }},
    };
    return all;
}

// A working line of the kind, written as the line dialogs would.
void addLine(const Kind& kind, const QString& billNo, const QString& goodsSn, double price,
             double qty) {
    const BillKindSpec& k = kind.spec();
    QString columns =
        k.lineNo + "," + k.linePrice + "," + k.lineQty + "," + k.lineAmount + ",g_sn,a_name";
    QString values = "?,?,?,?,?,'admin'";
    // Bound in the order of the column list above; a_name is a literal and takes no parameter.
    Params params{billNo, price, qty, RoundMoney(price * qty), goodsSn};
    // A kind with a discount factor gets factor 1, so its net amount equals its gross: 10 x 6
    // stores 60 in both. The net value is appended last because its placeholder comes last, and
    // leaving it null would fail expectLineAndPendingAmounts.
    if (k.hasFactor()) {
        columns += "," + k.lineFactor + "," + k.lineNet;
        values += ",1,?";
        params << RoundMoney(price * qty);
    }
    ExecSql("insert into " + k.lineTable + " (" + columns + ") values (" + values + ")", params);
}

// 10 x 6.00 of A and 4 x 10.00 of B: 100 due.
void addUsualLines(const Kind& kind, const QString& billNo) {
    addLine(kind, billNo, kGoodsA, 6, 10);
    addLine(kind, billNo, kGoodsB, 10, 4);
}

// Working and posted lines live in the same table, so this counts either. A result of 0 after a
// pending save means the lines have left the table; after an approval they are back and counted
// again.
int lineCount(const Kind& kind, const QString& billNo) {
    const BillKindSpec& k = kind.spec();
    return GetFirstValue("select count(*) from " + k.lineTable + " where " + k.lineNo + "=?",
                         {billNo})
        .toInt();
}

class BillKindsTest : public test::PostingSeedTest {
protected:
    BillKindsTest() : PostingSeedTest(test::seed::kPurchaseHandlerName, kPostedTables) {}
};

// --- pending save and approval against the direct posting ------------------------------

TEST_F(BillKindsTest, PendingSaveAndApprovalBookLikeTheDirectPosting) {
    // Every runs for both kinds. The other two split on the spec's settlesOverpayment: a kind
    // without it runs the single case where 120 paid on 100 needs no choice, a kind with it runs
    // the two cases that name one. That makes five cases or six.
    enum Applies { Every, LeavesOverpayment, SettlesOverpayment };
    struct Case {
        const char* name;
        double paid;
        const char* choice;
        Applies applies;
    };
    const Case cases[] = {
        {"paid in full", 100, "", Every},
        {"owing", 80, "qk", Every},
        {"discount", 80, "yh", Every},
        {"from prepayment", 80, "yfk", Every},
        {"overpaid, nothing to settle", 120, "", LeavesOverpayment},
        {"overpaid, kept as deposit", 120, "yh", SettlesOverpayment},
        {"overpaid, kept as gain", 120, "qk", SettlesOverpayment},
    };
    for (const Kind& kind : kinds()) {
        for (const Case& c : cases) {
            const bool settles = kind.spec().settlesOverpayment;
            if ((c.applies == LeavesOverpayment && settles) ||
                (c.applies == SettlesOverpayment && !settles))
                continue;
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            const QString choice = QString::fromLatin1(c.choice);
            const QString no = kind.number("240315010001");
            Bill bill;
            bill.billNo = no;
            bill.paid = c.paid;
            bill.choice = choice;
            // The reference result: the bill is posted in one step with the case's paid amount and
            // choice.
            const auto direct = onFreshSet(
                [&] {
                    addUsualLines(kind, no);
                    kind.post(bill);
                    EXPECT_BOOKS_BALANCED();
                    expectLineAndPendingAmounts();
                },
                {"id"});
            const auto approved = onFreshSet(
                [&] {
                    addUsualLines(kind, no);
                    Bill pending = bill;
                    // Saved as paid in full with no choice, whatever the case says. The real
                    // amount and choice arrive with the approval, so an approval that booked the
                    // saved values would differ from the direct posting as soon as the case pays
                    // 80 or 120.
                    pending.paid = 100;
                    pending.choice.clear();
                    kind.savePending(pending);
                    EXPECT_EQ(lineCount(kind, no), 0);
                    EXPECT_BOOKS_BALANCED();
                    expectLineAndPendingAmounts();
                    // A failed ASSERT leaves this lambda only; the table comparison below still
                    // runs and will report differences as well.
                    ASSERT_TRUE(kind.approve(no, c.paid, choice));
                    EXPECT_EQ(GetFirstValue("select sh_djzt from jxc_shdj where gl_djh=?", {no}),
                              "1");
                    // The newest log row must be the approval's. Its count of 2 is goods A and
                    // goods B.
                    EXPECT_EQ(
                        GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                        kind.spec().name + no + "通过审核，共2种商品");
                    EXPECT_BOOKS_BALANCED();
                    expectLineAndPendingAmounts();
                },
                {"id"});
            for (const QString& t : kind.postedTables)
                EXPECT_EQ(approved.value(t), direct.value(t)) << t.toStdString();
            // Two empty dumps would also compare equal, so this makes sure that the posting wrote
            // its one header.
            EXPECT_EQ(direct.value(kind.spec().headerTable).size(), 1);
        }
    }
}

// --- the one check before a posting -------------------------------------------------------

// The refusal of a bill date outside the books' range, as of today.
QString dateRefusal(const QString& date) {
    // The upper limit is worked out from the clock at the time of the call, because the posting
    // gives no way here to pass a current day. BillDateRefusal takes one, which lets the next test
    // use fixed dates.
    return "单据日期" + date + "超出范围（2010-01-01至" +
           QDate::currentDate().addYears(1).toString("yyyy-MM-dd") + "），不能保存！";
}

TEST(BillDateRangeTest, FromTheBooksFirstDayToAYearAhead) {
    // With this day the range runs from 2010-01-01 to 2027-12-12, both ends included. Impossible,
    // empty and undashed dates get the same range message, with the text quoted as it was given.
    const QDate today(2026, 12, 12);
    const QString refused = "超出范围（2010-01-01至2027-12-12），不能保存！";
    const struct {
        const char* date;
        bool taken;
    } cases[] = {
        {"2000-01-01", false}, {"2009-12-31", false}, {"2010-01-01", true},
        {"2026-12-12", true},  {"2027-12-12", true},  {"2027-12-13", false},
        {"2026-02-30", false}, {"", false},           {"20261212", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QString why = BillDateRefusal(QString::fromLatin1(c.date), today);
        EXPECT_EQ(why, c.taken ? QString() : "单据日期" + QString::fromLatin1(c.date) + refused);
    }
    // A leap day a year ahead of a leap day falls back to the 28th.
    EXPECT_EQ(BillDateRefusal("2029-02-28", QDate(2028, 2, 29)), QString());
    // March 1st is the first day refused, so the limit really is February 28th and does not roll
    // over into March.
    EXPECT_NE(BillDateRefusal("2029-03-01", QDate(2028, 2, 29)), QString());
}

// Checks the refusal twice per case, once by asking for it and once by attempting the posting,
// since both must give the same text and neither may write anything.
TEST_F(BillKindsTest, PostingRefusesWithTheMessageItsCheckGives) {
    struct Case {
        const char* name;
        std::function<void(Bill&)> change;
        // Takes the changed bill as well as the kind, because some messages quote a value from the
        // bill and others come from the kind's spec.
        std::function<QString(const Kind&, const Bill&)> message;
        bool settlingKindsOnly = false;
    };
    // Keeps just the pointer to the text, so it must be given string literals, which outlive the
    // cases.
    const auto fixed = [](const char* text) {
        return [text](const Kind&, const Bill&) { return QString::fromUtf8(text); };
    };
    // The first case turns the tail 240315010001 into 240315019999, a number that has no lines.
    // Apart from the handler and warehouse pair, a case breaks one thing, so its message can be
    // tied to that cause.
    const std::vector<Case> cases = {
        {"no goods line", [](Bill& b) { b.billNo.replace("010001", "019999"); },
         fixed("单据中没有业务发生，不能保存！")},
        {"date", [](Bill& b) { b.date = "2024-13-01"; }, fixed("单据日期无效：2024-13-01")},
        // The date box's own default, a window that never set its date.
        {"date before the books", [](Bill& b) { b.date = "2000-01-01"; },
         [](const Kind&, const Bill&) { return dateRefusal("2000-01-01"); }},
        {"date beyond next year",
         [](Bill& b) { b.date = QDate::currentDate().addYears(2).toString("yyyy-MM-dd"); },
         [](const Kind&, const Bill& b) { return dateRefusal(b.date); }},
        {"partner", [](Bill& b) { b.partnerSn = "999999"; },
         [](const Kind& k, const Bill&) { return k.spec().partnerMissing; }},
        // The window asks for the handler first; the check asks in the same order.
        {"handler and warehouse",
         [](Bill& b) {
             b.userSn = "999999";
             b.ckSn = "999999";
         },
         fixed("请选择经办人！")},
        {"warehouse", [](Bill& b) { b.ckSn = "999999"; }, fixed("请选择仓库！")},
        {"account", [](Bill& b) { b.account = "没有这个账户"; },
         [](const Kind& k, const Bill&) { return k.spec().accountMissing + "没有这个账户"; }},
        {"choice",
         [](Bill& b) {
             // Paying 80 of 100 leaves 20 to settle, which is what makes the unknown choice
             // matter.
             b.paid = 80;
             b.choice = "xx";
         },
         fixed("未知的差额处理方式：xx")},
        {"prepayment for an overpayment",
         [](Bill& b) {
             // Paying 120 of 100 leaves nothing to draw from a prepayment. The flag at the end of
             // the case limits it to kinds that settle overpayments.
             b.paid = 120;
             b.choice = kSettleFromPrepayment;
         },
         fixed("实收金额大于应收金额，不能从客户预付款中扣除！"), true},
    };
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Bill good;
        good.billNo = kind.number("240315010001");
        addUsualLines(kind, good.billNo);
        // The unchanged bill has to pass first; otherwise a refusal below could stem from the
        // setup and not from the case.
        EXPECT_EQ(kind.refusal(good), QString());
        // Taken after the working lines were added, so a refused posting must leave those lines in
        // place too.
        const QMap<QString, QStringList> clean = dumpDatabase();
        for (const Case& c : cases) {
            if (c.settlingKindsOnly && !kind.spec().settlesOverpayment) continue;
            SCOPED_TRACE(c.name);
            // Starts from a fresh copy, so changes do not pile up from case to case.
            Bill bad = good;
            c.change(bad);
            // Asked for after the change, as the message for a date too far ahead quotes the date
            // the change has just set.
            const QString expected = c.message(kind, bad);
            EXPECT_EQ(kind.refusal(bad), expected);
            try {
                kind.post(bad);
                ADD_FAILURE() << "posted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), expected);
            }
            EXPECT_EQ(dumpDatabase(), clean);
        }

        // A posted bill is posted once.
        kind.post(good);
        EXPECT_BOOKS_BALANCED();
        expectLineAndPendingAmounts();
        const QString twice = "单据 " + good.billNo + " 已经保存过，不能重复保存！";
        EXPECT_EQ(kind.refusal(good), twice);
        const QMap<QString, QStringList> posted = dumpDatabase();
        // The second attempt must fail before it books anything, or stock and accounts would count
        // the bill twice.
        EXPECT_THROW(kind.post(good), DbError);
        EXPECT_EQ(dumpDatabase(), posted);
    }
    EXPECT_BOOKS_BALANCED();
}

// --- working lines ------------------------------------------------------------------------

TEST_F(BillKindsTest, RenumberingMovesTheWorkingLinesOrNothing) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // The running part is 0003 here but 0001 after the move: the number is drawn anew for the
        // target day, not carried over.
        const QString today = kind.number("240315010003");
        addUsualLines(kind, today);
        // Lines left under the number the 20th draws next by a bill never saved.
        addLine(kind, kind.number("240320010001"), kGoodsB, 1, 99);

        const QString moved = kind.renumber(today, "2024-03-20");
        EXPECT_EQ(moved, kind.number("240320010001"));
        EXPECT_EQ(lineCount(kind, today), 0);
        // The leftover line of 99 under the target number must be gone. Had it been kept, the bill
        // would show 3 lines and an amount of 199 where 2 and 100 are expected.
        EXPECT_EQ(lineCount(kind, moved), 2);
        EXPECT_DOUBLE_EQ(BillLinesAmount(kind.spec(), moved), 100);

        // A failing move restores everything: the lines stay under their number and the
        // leftovers under the new one are not removed.
        addLine(kind, kind.number("240321010001"), kGoodsA, 1, 5);
        const QString table = kind.spec().lineTable;
        // Makes the move fail at the moment it updates a line. By then the leftovers under the new
        // number may already be deleted, so the unchanged dump shows that the whole move is rolled
        // back.
        ExecSql("create trigger t_fail before update on " + table +
                " begin select raise(abort,'refused'); end");
        const QMap<QString, QStringList> before = dumpDatabase();
        EXPECT_THROW(kind.renumber(moved, "2024-03-21"), DbError);
        EXPECT_EQ(dumpDatabase(), before);
        // Has to go before the next check, so that the failure there comes from the date and not
        // from the trigger, and the move stays possible for later steps.
        ExecSql("drop trigger t_fail");

        // A bad date moves nothing either.
        EXPECT_THROW(kind.renumber(moved, "21.03.2024"), DbError);
        EXPECT_EQ(dumpDatabase(), before);
    }
    EXPECT_BOOKS_BALANCED();
    expectLineAndPendingAmounts();
}

TEST_F(BillKindsTest, WorkingLineRoutinesNeverTouchAPostedBill) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const BillKindSpec& k = kind.spec();
        Bill posted;
        posted.billNo = kind.number("240315010001");
        addUsualLines(kind, posted.billNo);
        kind.post(posted);
        // The state after posting, against which the four attempts below are judged together.
        const QMap<QString, QStringList> books = dumpDatabase();

        kind.deleteLines(posted.billNo);
        kind.deleteLine(
            GetFirstValue("select id from " + k.lineTable + " where " + k.lineNo + "=? limit 1",
                          {posted.billNo})
                .toLongLong());
        // A new number comes back although nothing is moved, so a caller can't take a changed
        // number as a sign that lines were moved. The dump below also shows that drawing a number
        // stores nothing.
        EXPECT_NE(kind.renumber(posted.billNo, "2024-03-22"), posted.billNo);
        EXPECT_THROW(kind.barcode(posted.billNo, "690001"), DbError);
        EXPECT_EQ(dumpDatabase(), books);
        EXPECT_BOOKS_BALANCED();
        expectLineAndPendingAmounts();

        // The same routines on a bill being entered.
        const QString open = kind.number("240315010002");
        addUsualLines(kind, open);
        // The spaces around the code are intended: a scanned or typed code must be found in spite
        // of them.
        const qint64 scanned = kind.barcode(open, " 690002 ");
        ASSERT_GT(scanned, 0);
        EXPECT_EQ(kind.barcode(open, "000"), 0);
        // Two usual lines and the scanned one; the unknown code "000" added none.
        EXPECT_EQ(lineCount(kind, open), 3);
        kind.deleteLine(scanned);
        EXPECT_EQ(lineCount(kind, open), 2);
        kind.deleteLines(open);
        EXPECT_EQ(lineCount(kind, open), 0);
        // With the open bill's lines deleted, the table must hold the posted bill's lines exactly
        // as before.
        EXPECT_EQ(dumpTable(k.lineTable), books.value(k.lineTable));
        EXPECT_BOOKS_BALANCED();
        expectLineAndPendingAmounts();
    }
}

// --- the scratch list and pending lines ---------------------------------------------------

TEST_F(BillKindsTest, ScratchCopiesAndPendingEditsKeepThePendingPayable) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const BillKindSpec& k = kind.spec();
        Bill bill;
        bill.billNo = kind.number("240315010001");
        addUsualLines(kind, bill.billNo);
        kind.savePending(bill);

        // Picked lines join the pending bill, whose payable follows; a kind without a
        // discount factor keeps 0 in the pending line's factor columns.
        AddScratchLine(kGoodsA, 2, 3);
        EXPECT_EQ(kind.scratchToPending(bill.billNo), 1);
        EXPECT_EQ(ScratchLineCount(), 0);
        EXPECT_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh=?", {bill.billNo}),
                  "106");
        // The picked line was added last, so it has the highest id among the bill's pending lines.
        const qint64 picked =
            GetFirstValue("select max(id) from jxc_shsp where gl_djh=?", {bill.billNo})
                .toLongLong();
        EXPECT_EQ(GetFirstValue("select sh_zje||'/'||sh_dzl||'/'||sh_zhje from jxc_shsp where id=?",
                                {picked}),
                  QString(k.hasFactor() ? "6.0/1.0/6.0" : "6.0/0.0/0.0"));

        // The line's 6 becomes 3 x 3 = 9, and the payable must be worked out again from 106 to
        // 109.
        ASSERT_TRUE(kind.updatePendingLine(bill.billNo, picked, 3, 3));
        EXPECT_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh=?", {bill.billNo}),
                  "109");
        // The line id exists but the bill number does not match, so the update must be refused and
        // not follow the id alone.
        EXPECT_FALSE(kind.updatePendingLine(kind.number("240315019999"), picked, 3, 3));

        // Approved as it now stands.
        ASSERT_TRUE(kind.approve(bill.billNo, 109, QString()));
        EXPECT_EQ(lineCount(kind, bill.billNo), 3);
        EXPECT_EQ(GetFirstValue("select count(*) from " + k.headerTable), "1");
        EXPECT_BOOKS_BALANCED();
        expectLineAndPendingAmounts();

        // Picked lines onto a bill being entered, in picking order.
        const QString open = kind.number("240315010002");
        AddScratchLine(kGoodsB, 10, 2);
        AddScratchLine(kGoodsA, 1.5, 4);
        EXPECT_EQ(kind.scratchToBill(open), 2);
        EXPECT_EQ(ScratchLineCount(), 0);
        EXPECT_EQ(BillLineCount(k, open), 2);
        // 10 x 2 + 1.5 x 4 = 26.
        EXPECT_DOUBLE_EQ(BillLinesAmount(k, open), 26);
        // The lowest id is the line inserted first, and B was picked before A, so this fails if
        // the copy changes the order.
        EXPECT_EQ(GetFirstValue("select g_sn from " + k.lineTable + " where " + k.lineNo +
                                    "=? order by id limit 1",
                                {open}),
                  kGoodsB);
        EXPECT_BOOKS_BALANCED();
        expectLineAndPendingAmounts();
    }
}

}  // namespace
