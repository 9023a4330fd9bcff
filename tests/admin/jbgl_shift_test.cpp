// The shift handover over whole days of business posted through the program's own
// postings: each shift counts the business entered since it started and no row counts in
// two shifts, however the shifts fall in the days and however the operators alternate; an
// older set whose handovers kept no marks is upgraded and its next shift reads by date.

#include <QFile>
#include <functional>
#include <map>
#include <vector>

#include "account_side_logic.h"
#include "admin_access_logic.h"
#include "admin_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_logic.h"
#include "cgth_logic.h"
#include "collection_logic.h"
#include "deletion_logic.h"
#include "fyjsr_logic.h"
#include "globals.h"
#include "jbgl_logic.h"
#include "mainform_logic.h"
#include "nzjs_logic.h"
#include "posting_fixture.h"
#include "posxs_fk_logic.h"
#include "posxs_logic.h"
#include "schema.h"
#include "schema_upgrade.h"
#include "sjql_logic.h"
#include "spxs_logic.h"
#include "xjyh_logic.h"
#include "xsth_logic.h"

using namespace jxc;
using namespace jxc::test;
using seed::kGoodsA;

namespace {

// What a step of a case does.
enum class Do {
    Receipt,         // purchase receipt: amount due, paid
    PurchaseReturn,  // purchase return: value, refund
    Sale,            // sale: amount due, received
    CustomerReturn,  // customer return: value, refund
    Counter,         // counter sale paid in cash: amount
    Income,          // other income: amount
    Expense,         // expense: amount
    Deposit,         // cash and bank receipt: amount
    Withdrawal,      // cash and bank payment: amount
    PendingSale,     // a sale kept pending: amount due
    Approve,         // the oldest pending sale approved: received
    Collection,      // a collection from the customer: amount, on the bill numbered b
    Payment,         // a payment to the supplier: amount, on the bill numbered b
    Delete,          // the document numbered b deleted (bills and collections by number)
    HandOver,        // the handover at `when`, checked against the hand sums given
    StaleHandOver,   // a handover computed at `when`, saved after another copy's: refused
    LogIn,           // the operator logs in, as the program claims a waiting handover then
};

struct Step {
    Do what;
    const char* op;    // the operator posting, handing over or logging in
    const char* when;  // a bill's day "yyyy-MM-dd", or the handover's time
    double a = 0;      // see Do; HandOver: "当班收款总计" by hand
    double b = 0;      // see Do; HandOver: "交接金额" by hand
    // HandOver: the shown start and "前班结余".
    const char* start = nullptr;
    double previous = 0;
    // HandOver: the figures of "当班业务统计" by hand, in the window's order, when given
    // (the first ten, or all thirteen with the collections, payments and deletions).
    std::vector<double> figures = {};
    // HandOver: the two typed amounts, "上交营业款" and "下放营业款".
    double paidUp = 0;
    double handedDown = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// The money the bills and journal rows of the set moved, as the shift figures count it:
// paid for receipts, refunds of purchase returns, received on sales, refunds to
// customers, expenses and income, cash and bank receipts and payments.
double moneyMoved() {
    return GetFirstValue(
               "select round((select ifnull(sum(-j_sfje),0) from jxc_jhd)"
               "+(select ifnull(sum(-th_sfje),0) from jxc_thd)"
               "+(select ifnull(sum(ls_sfje),0) from jxc_lsxsd)"
               "-(select ifnull(sum(-th_sfje),0) from jxc_xsthd)"
               "+(select ifnull(sum(xj_je),0) from jxc_xjyh where xj_dlx in "
               "('收入收款','费用付款','现金银行收款','现金银行付款')),2)")
        .toDouble();
}

class JbglShiftTest : public PostingSeedTest {
protected:
    JbglShiftTest() : PostingSeedTest(seed::kSalesHandlerName, {}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        prepare();
    }

    // Stock to sell from, an income and an expense type, and the books as they stand.
    void prepare() {
        Transaction tx;
        seed::SeedStockToSell(1000);
        tx.commit();
        ASSERT_EQ(AddFeeType(false, QStringLiteral("杂项"), QString()).refusal, QString());
        ASSERT_EQ(AddFeeType(true, QStringLiteral("其他"), QString()).refusal, QString());
        baseline_ = BooksBaseline::Take();
        accountsBefore_ = accountsNow();
        serial_ = 0;
        pending_.clear();
        documents_.clear();
    }

    // A new document number; the documents of a case are numbered 1, 2, ... in the order
    // they were made (documents_), so that a later step can name one.
    QString number(const char* prefix, const QString& day) {
        const QString no = QLatin1String(prefix) + QString(day).remove(QLatin1Char('-')).mid(2) +
                           QStringLiteral("%1").arg(++serial_, 6, 10, QLatin1Char('0'));
        documents_.push_back(no);
        return no;
    }
    QString document(double ordinal) const {
        const size_t i = size_t(ordinal) - 1;
        return i < documents_.size() ? documents_[i] : QString();
    }

    static void header(BillHeaderBase& h, const QString& no, const QString& day) {
        h.billNo = no;
        h.ckSn = seed::kWarehouse;
        h.ckName = seed::kWarehouseName;
        h.date = day;
        h.userSn = seed::kHandler;
        h.userName = seed::kSalesHandlerName;
        h.account = seed::kAccount;
    }

    SalesBill saleOf(const QString& day, double due, double received) {
        const QString no = number("XS", day);
        AddBillLine(SalesBillKind(), no, kGoodsA, due, 1, 1);
        SalesBill b;
        header(b, no, day);
        b.khSn = seed::kCustomer;
        b.khName = seed::kCustomerName;
        b.receivable = SalesReceivable(no);
        b.received = received;
        b.choice = received < due ? kSettleOwing : QString();
        b.reminderDate = day;
        return b;
    }

    // Runs one step as the program does it, the operator logged in.
    void run(const Step& s) {
        const QString op = QString::fromUtf8(s.op);
        const QString day = QString::fromLatin1(s.when).left(10);
        if (s.what != Do::HandOver && s.what != Do::LogIn) curAdminName = op;
        switch (s.what) {
            case Do::Receipt: {
                const QString no = number("CJ", day);
                AddBillLine(PurchaseBillKind(), no, kGoodsA, s.a, 1, 1);
                PurchaseReceipt b;
                header(b, no, day);
                b.ghsSn = seed::kSupplier;
                b.ghsName = seed::kSupplierName;
                b.payable = ReceiptPayable(no);
                b.paid = s.b;
                b.choice = s.b < s.a ? kSettleOwing : QString();
                PostPurchaseReceipt(b);
                break;
            }
            case Do::PurchaseReturn: {
                const QString no = number("CT", day);
                AddBillLine(PurchaseReturnKind(), no, kGoodsA, s.a, 1, 1);
                PurchaseReturn r;
                header(r, no, day);
                r.ghsSn = seed::kSupplier;
                r.ghsName = seed::kSupplierName;
                r.refund = s.b;
                PostPurchaseReturn(r);
                break;
            }
            case Do::Sale:
                PostSale(saleOf(day, s.a, s.b));
                break;
            case Do::CustomerReturn: {
                const QString no = number("XT", day);
                AddBillLine(CustomerReturnKind(), no, kGoodsA, s.a, 1, 1);
                CustomerReturn r;
                header(r, no, day);
                r.khSn = seed::kCustomer;
                r.khName = seed::kCustomerName;
                r.refund = s.b;
                PostCustomerReturn(r);
                break;
            }
            case Do::Counter: {
                const QString no = DrawCounterBillNo();
                qint64 id = 0;
                ASSERT_EQ(AddCounterLine(no, kGoodsA, 1, 1, &id), QString());
                ASSERT_EQ(SetCounterLinePrice(no, id, s.a), QString());
                CounterPayment p;
                p.billNo = no;
                p.ckSn = seed::kWarehouse;
                p.userSn = seed::kHandler;
                p.mode = CounterPayMode::Cash;
                p.paid = s.a;
                p.date = day;
                p.time = QStringLiteral("12:00:00");
                PostCounterSale(p);
                break;
            }
            case Do::Income:
            case Do::Expense: {
                FeeEntry e;
                e.income = s.what == Do::Income;
                e.date = day;
                e.type = e.income ? QStringLiteral("其他") : QStringLiteral("杂项");
                e.amount = s.a;
                e.handlerSn = seed::kHandler;
                e.handlerName = seed::kSalesHandlerName;
                e.account = seed::kAccount;
                e.operatorName = op;
                ASSERT_EQ(SaveFeeEntry(e), QString());
                break;
            }
            case Do::Deposit:
            case Do::Withdrawal: {
                CashMovement m;
                m.date = day;
                m.account = seed::kAccount;
                m.amount = s.a;
                m.handlerName = seed::kSalesHandlerName;
                m.operatorName = op;
                ASSERT_EQ(s.what == Do::Deposit ? PostDeposit(m) : PostWithdrawal(m), QString());
                break;
            }
            case Do::PendingSale: {
                const SalesBill b = saleOf(day, s.a, 0);
                SavePendingSale(b);
                pending_.push_back(b.billNo);
                break;
            }
            case Do::Approve: {
                ASSERT_FALSE(pending_.empty());
                const QString no = pending_.front();
                pending_.erase(pending_.begin());
                ASSERT_TRUE(ApprovePendingSale(no, s.b, QString(), QString(), QString()));
                break;
            }
            case Do::Collection:
            case Do::Payment: {
                const bool customer = s.what == Do::Collection;
                CollectionInput in;
                in.partnerSn = customer ? seed::kCustomer : seed::kSupplier;
                in.billNo = document(s.b);
                ASSERT_FALSE(in.billNo.isEmpty());
                in.amount = s.a;
                in.number = number(customer ? "KF" : "GF", day);
                in.date = day;
                in.userSn = seed::kHandler;
                in.userName = seed::kSalesHandlerName;
                in.method = QStringLiteral("现金");
                in.account = seed::kAccount;
                in.choice = QStringLiteral("qk");
                in.reminderDate = day;
                PostCollection(customer ? CustomerSide() : SupplierSide(), in);
                break;
            }
            case Do::Delete: {
                const QString no = document(s.b);
                const bool supplier = no.startsWith(QLatin1String("CJ")) ||
                                      no.startsWith(QLatin1String("CT")) ||
                                      no.startsWith(QLatin1String("GF"));
                const AccountSide& side = supplier ? SupplierSide() : CustomerSide();
                ASSERT_EQ(DeletionRefusal(side, no), QString()) << no.toStdString();
                DeleteDocument(side, no, QStringLiteral("开错了"));
                break;
            }
            case Do::StaleHandOver: {
                // This copy shows the shift; another copy on the same set hands the same
                // operator over meanwhile; this copy's handover is then refused.
                const QDateTime at = QDateTime::fromString(QString::fromLatin1(s.when),
                                                           QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                const ShiftFigures shown = ComputeShift(op, at);
                const ShiftFigures other = ComputeShift(op, at.addSecs(30));
                ASSERT_EQ(AppendHandover(other, 0, 0), QString());
                const QString rows = GetFirstValue("select count(*) from jxc_jbgl");
                EXPECT_EQ(AppendHandover(shown, 0, 0), kShiftChanged);
                EXPECT_EQ(GetFirstValue("select count(*) from jxc_jbgl"), rows);
                break;
            }
            case Do::HandOver: {
                const QDateTime at = QDateTime::fromString(QString::fromLatin1(s.when),
                                                           QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                ASSERT_TRUE(at.isValid()) << s.when;
                const ShiftFigures f = ComputeShift(op, at);
                EXPECT_EQ(f.start, QString::fromLatin1(s.start));
                EXPECT_EQ(f.end, QString::fromLatin1(s.when));
                EXPECT_NEAR(f.previousBalance, s.previous, 1e-9);
                EXPECT_NEAR(f.received, s.a, 1e-9);
                EXPECT_NEAR(f.handedOver, s.b, 1e-9);
                if (!s.figures.empty()) {
                    std::vector<double> shown = {f.purchasePayable,   f.purchasePaid,
                                                 f.returnPayable,     f.returnRefunded,
                                                 f.salesReceivable,   f.salesReceived,
                                                 f.customerReturnDue, f.customerReturnRefunded,
                                                 f.feeIncome,         f.cashBank,
                                                 f.collections,       f.payments,
                                                 f.deletions};
                    shown.resize(s.figures.size());
                    EXPECT_EQ(shown, s.figures);
                }
                ASSERT_EQ(AppendHandover(f, s.paidUp, s.handedDown), QString());
                break;
            }
            case Do::LogIn:
                curAdminName = op;
                ClaimWaitingHandover(op);
                break;
        }
    }

    // What all cash and bank accounts hold.
    static double accountsNow() {
        return GetFirstValue("select round(ifnull(sum(yh_zje),0),2) from jxc_yhzh").toDouble();
    }

    // Every figure the page shows, in its order.
    static std::vector<double> figuresOf(const ShiftFigures& f) {
        std::vector<double> out;
        for (auto figure : kShiftFigures) out.push_back(f.*figure);
        return out;
    }

    // Hands the shift over, then checks that the money of every handover adds up to what
    // the accounts took in, and the books.
    void handOverAndCheckTheMoney(const ShiftFigures& shift) {
        ASSERT_EQ(AppendHandover(shift, 0, 0), QString());
        EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                    accountsNow() - accountsBefore_, 1e-9);
        EXPECT_BOOKS_BALANCED(baseline_);
    }

    // After a clearing or settlement: it removes rows whose balances stay, as the set keeps
    // them (an account's journal rows, a partner's bills, whole months of stock), so those
    // rules no longer add up; every other rule of the books still holds.
    void expectBooksBalancedBesidesClearedRows() const {
        for (const QString& broken : CheckBooks(baseline_)) {
            const bool byDesign = broken.startsWith(QLatin1String("account ")) ||
                                  broken.startsWith(QLatin1String("partner ")) ||
                                  broken.startsWith(QLatin1String("month stock"));
            EXPECT_TRUE(byDesign) << broken.toStdString();
        }
    }

    BooksBaseline baseline_;
    double accountsBefore_ = 0;
    int serial_ = 0;
    std::vector<QString> pending_;
    std::vector<QString> documents_;
};

}  // namespace

// Each case's handovers read the shift's own business by hand, and the money the shifts
// received adds up to what the bills and journal rows moved.
TEST_F(JbglShiftTest, EachShiftCountsItsOwnBusinessOnce) {
    const Case cases[] = {
        // The first handover of the day counts the day until then; the second, a quarter of
        // an hour later, only what came after it.
        {"two shifts on one day",
         {
             {Do::Receipt, "admin", "2026-03-10", 4670, 4600},
             {Do::Counter, "admin", "2026-03-10", 149},
             {Do::Income, "admin", "2026-03-10", 30},
             {Do::HandOver,
              "admin",
              "2026-03-10 15:42:00",
              -4421,
              -4421,
              "2026-03-10 01:01:01",
              0,
              {4670, 4600, 0, 0, 149, 149, 0, 0, 30, 0}},
             {Do::LogIn, "admin", ""},
             {Do::Receipt, "admin", "2026-03-10", 48, 48},
             {Do::Counter, "admin", "2026-03-10", 38.7},
             {Do::Expense, "admin", "2026-03-10", 5},
             {Do::HandOver,
              "admin",
              "2026-03-10 15:55:00",
              -14.3,
              -4435.3,
              "2026-03-10 15:42:00",
              -4421,
              {48, 48, 0, 0, 38.7, 38.7, 0, 0, -5, 0}},
         }},
        // A shift from one evening to the next evening: the evening's business before the
        // handover counts in the shift before.
        {"a shift from one evening to the next day",
         {
             {Do::Receipt, "admin", "2026-03-10", 300, 300},
             {Do::Sale, "admin", "2026-03-10", 100, 100},
             {Do::HandOver,
              "admin",
              "2026-03-10 20:00:00",
              -200,
              -200,
              "2026-03-10 01:01:01",
              0,
              {300, 300, 0, 0, 100, 100, 0, 0, 0, 0}},
             {Do::LogIn, "admin", ""},
             {Do::Counter, "admin", "2026-03-10", 7.5},
             {Do::Deposit, "admin", "2026-03-10", 50},
             {Do::Sale, "admin", "2026-03-11", 200, 150},
             {Do::CustomerReturn, "admin", "2026-03-11", 20, 20},
             {Do::PurchaseReturn, "admin", "2026-03-11", 30, 25},
             {Do::Withdrawal, "admin", "2026-03-11", 12.5},
             {Do::HandOver,
              "admin",
              "2026-03-11 19:30:00",
              200,
              0,
              "2026-03-10 20:00:00",
              -200,
              {0, 0, 30, 25, 207.5, 157.5, 20, 20, 0, 37.5}},
         }},
        // The first handover of a set counts from the day of its first receipt, bills of
        // later days and one dated after the handover's day included; a pending sale of
        // that shift counts in the shift that approves it.
        {"a first handover",
         {
             {Do::Receipt, "admin", "2026-03-01", 500, 400},
             {Do::Sale, "admin", "2026-03-02", 80, 80},
             {Do::Income, "admin", "2026-03-03", 15},
             {Do::Sale, "admin", "2026-03-04", 9, 9},  // typed with the next day's date
             {Do::PendingSale, "admin", "2026-03-03", 60},
             {Do::HandOver, "admin", "2026-03-03 12:00:00", -296, -296, "2026-03-01 01:01:01"},
             {Do::LogIn, "admin", ""},
             {Do::Approve, "admin", "", 0, 60},
             {Do::Sale, "admin", "2026-03-03", 11, 11},
             {Do::HandOver, "admin", "2026-03-03 18:00:00", 71, -225, "2026-03-03 12:00:00", -296},
         }},
        // Two operators alternate: each shift counts the operator's own rows since the
        // handover to him, and takes over what the other handed over.
        {"two operators alternating",
         {
             {Do::Sale, "admin", "2026-03-10", 100, 100},
             {Do::HandOver, "admin", "2026-03-10 12:00:00", 100, 100, "2010-01-01 01:01:01"},
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-10", 60, 60},
             {Do::Expense, "收银乙", "2026-03-10", 10},
             {Do::HandOver,
              "收银乙",
              "2026-03-10 16:00:00",
              50,
              150,
              "2026-03-10 12:00:00",
              100,
              {0, 0, 0, 0, 60, 60, 0, 0, -10, 0}},
             {Do::LogIn, "admin", ""},
             {Do::Counter, "admin", "2026-03-10", 40},
             {Do::HandOver, "admin", "2026-03-10 20:00:00", 40, 190, "2026-03-10 16:00:00", 150},
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-11", 30, 25},
             {Do::Deposit, "收银乙", "2026-03-11", 20},
             {Do::HandOver,
              "收银乙",
              "2026-03-11 09:00:00",
              45,
              235,
              "2026-03-10 20:00:00",
              190,
              {0, 0, 0, 0, 30, 25, 0, 0, 0, 20}},
             {Do::LogIn, "admin", ""},
             {Do::HandOver, "admin", "2026-03-11 09:05:00", 0, 235, "2026-03-11 09:00:00", 235},
         }},
        // An operator closes the program without handing over and the other logs in at the
        // next start, with no handover waiting: his shift counts from his own last handover
        // and nobody handed him any money.
        {"a shift that nobody handed over",
         {
             {Do::Sale, "admin", "2026-03-10", 100, 100},
             {Do::HandOver, "admin", "2026-03-10 12:00:00", 100, 100, "2010-01-01 01:01:01"},
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-10", 60, 60},
             {Do::HandOver, "收银乙", "2026-03-10 18:00:00", 60, 160, "2026-03-10 12:00:00", 100},
             {Do::LogIn, "admin", ""},
             {Do::Sale, "admin", "2026-03-11", 5, 5},  // then the program is closed
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-12", 70, 70},
             {Do::HandOver, "收银乙", "2026-03-12 18:00:00", 70, 70, "2026-03-10 18:00:00", 0},
             {Do::LogIn, "admin", ""},
             {Do::HandOver, "admin", "2026-03-12 19:00:00", 5, 75, "2026-03-12 18:00:00", 70},
         }},
        // A sale kept pending by one operator and approved in the other's shift is posted
        // under the operator who entered it: it counts once, in his next handover.
        {"a pending sale approved in the other operator's shift",
         {
             {Do::PendingSale, "admin", "2026-03-10", 45},
             {Do::Sale, "admin", "2026-03-10", 10, 10},
             {Do::HandOver, "admin", "2026-03-10 12:00:00", 10, 10, "2010-01-01 01:01:01"},
             {Do::LogIn, "收银乙", ""},
             {Do::Approve, "收银乙", "", 0, 45},
             {Do::HandOver, "收银乙", "2026-03-10 16:00:00", 0, 10, "2026-03-10 12:00:00", 10},
             {Do::LogIn, "admin", ""},
             {Do::HandOver, "admin", "2026-03-10 20:00:00", 45, 55, "2026-03-10 16:00:00", 10},
         }},
        // An operator who sold while the other was still on shift (he logged in through the
        // operator switch): his sale counts in his first handover, with his later ones.
        {"an operator who sold before the first handover to him",
         {
             {Do::Sale, "admin", "2026-03-10", 100, 100},
             {Do::Sale, "收银乙", "2026-03-10", 20, 20},
             {Do::HandOver, "admin", "2026-03-10 12:00:00", 100, 100, "2010-01-01 01:01:01"},
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-10", 30, 30},
             {Do::HandOver,
              "收银乙",
              "2026-03-10 16:00:00",
              50,
              150,
              "2026-03-10 12:00:00",
              100,
              {0, 0, 0, 0, 50, 50, 0, 0, 0, 0}},
         }},
        // Money moved on bills of an earlier shift counts where it moved: collections and
        // payments in the shift of the operator who made them, whoever entered the bill,
        // and a collection on a bill of the same shift once. A collection deleted later
        // gives its money back in the deleting shift.
        {"collections and payments on bills of an earlier shift",
         {
             {Do::Sale, "admin", "2026-03-10", 300, 100},     // 1
             {Do::Receipt, "admin", "2026-03-10", 500, 0},    // 2
             {Do::Sale, "admin", "2026-03-10", 80, 0},        // 3
             {Do::Collection, "admin", "2026-03-10", 80, 3},  // 4
             {Do::HandOver,
              "admin",
              "2026-03-10 12:00:00",
              180,
              180,
              "2026-03-10 01:01:01",
              0,
              {500, 0, 0, 0, 380, 100, 0, 0, 0, 0, 80, 0, 0}},
             {Do::LogIn, "收银乙", ""},
             {Do::Collection, "收银乙", "2026-03-11", 150, 1},  // 5
             {Do::Payment, "收银乙", "2026-03-11", 200, 2},     // 6
             {Do::HandOver,
              "收银乙",
              "2026-03-11 12:00:00",
              -50,
              130,
              "2026-03-10 12:00:00",
              180,
              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 200, 0}},
             {Do::LogIn, "admin", ""},
             {Do::Collection, "admin", "2026-03-11", 50, 1},  // 7
             {Do::Payment, "admin", "2026-03-11", 300, 2},    // 8
             {Do::HandOver,
              "admin",
              "2026-03-11 18:00:00",
              -250,
              -120,
              "2026-03-11 12:00:00",
              130,
              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 300, 0}},
             {Do::LogIn, "收银乙", ""},
             {Do::Delete, "收银乙", "", 0, 5},
             {Do::HandOver,
              "收银乙",
              "2026-03-11 20:00:00",
              -150,
              -270,
              "2026-03-11 18:00:00",
              -120,
              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -150}},
         }},
        // A deletion gives the bill's money back in the shift that deletes it, whoever
        // entered the bill; a bill entered and deleted in one shift moves nothing.
        {"bills deleted after their shift was handed over",
         {
             {Do::Sale, "admin", "2026-03-10", 100, 100},  // 1
             {Do::Sale, "admin", "2026-03-10", 40, 40},    // 2
             {Do::HandOver, "admin", "2026-03-10 12:00:00", 140, 140, "2010-01-01 01:01:01"},
             {Do::LogIn, "收银乙", ""},
             {Do::Delete, "收银乙", "", 0, 1},
             {Do::Sale, "收银乙", "2026-03-10", 10, 10},  // 3
             {Do::HandOver,
              "收银乙",
              "2026-03-10 16:00:00",
              -90,
              50,
              "2026-03-10 12:00:00",
              140,
              {0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, -100}},
             {Do::LogIn, "admin", ""},
             {Do::Delete, "admin", "", 0, 2},
             {Do::Sale, "admin", "2026-03-10", 25, 25},  // 4
             {Do::Delete, "admin", "", 0, 4},
             {Do::HandOver,
              "admin",
              "2026-03-10 20:00:00",
              -40,
              10,
              "2026-03-10 16:00:00",
              50,
              {0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, -65}},
         }},
        // What a handover leaves in the drawer: the amount handed over less the takings paid
        // up plus the takings handed down; the next shift starts from it.
        {"takings paid up and handed down",
         {
             {Do::Sale, "admin", "2026-03-10", 500, 500},
             {.what = Do::HandOver,
              .op = "admin",
              .when = "2026-03-10 12:00:00",
              .a = 500,
              .b = 500,
              .start = "2010-01-01 01:01:01",
              .paidUp = 300,
              .handedDown = 50},
             {Do::LogIn, "收银乙", ""},
             {Do::Sale, "收银乙", "2026-03-10", 20, 20},
             {Do::HandOver, "收银乙", "2026-03-10 16:00:00", 20, 270, "2026-03-10 12:00:00", 250},
             {Do::LogIn, "admin", ""},
             {.what = Do::HandOver,
              .op = "admin",
              .when = "2026-03-10 20:00:00",
              .a = 0,
              .b = 270,
              .start = "2026-03-10 16:00:00",
              .previous = 270,
              .paidUp = 270},
             {Do::LogIn, "收银乙", ""},
             {Do::HandOver, "收银乙", "2026-03-11 08:00:00", 0, 0, "2026-03-10 20:00:00", 0},
         }},
        // Two copies of the program on one set: the handover of the copy whose figures were
        // computed before the other copy's handover is refused, and nothing is written.
        {"a second copy's handover between compute and save",
         {
             {Do::Sale, "admin", "2026-03-10", 60, 60},
             {Do::StaleHandOver, "admin", "2026-03-10 12:00:00"},
             {Do::LogIn, "admin", ""},
             {Do::Sale, "admin", "2026-03-10", 5, 5},
             {Do::HandOver, "admin", "2026-03-10 13:00:00", 5, 65, "2026-03-10 12:00:30", 60},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            prepare();
            for (size_t i = 0; i < c.steps.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "step " << i + 1);
                run(c.steps[i]);
                if (HasFatalFailure()) return;
            }
            EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                        moneyMoved(), 1e-9);
            // And to what the accounts took in: every posting moved its account by the
            // journal row it wrote.
            EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                        accountsNow() - accountsBefore_, 1e-9);
            EXPECT_BOOKS_BALANCED(baseline_);
        });
    }
}

// The shown start is the time of the newest handover to or by the operator, and the
// handover keeps where each source stood when its figures were computed: a row posted
// after the window computed the shift counts in the next one.
TEST_F(JbglShiftTest, AHandoverKeepsWhereItsFiguresStopped) {
    run({Do::Sale, "admin", "2026-03-10", 100, 100});
    run({Do::Income, "admin", "2026-03-10", 8});
    const ShiftFigures shown = ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    EXPECT_NEAR(shown.received, 108, 1e-9);
    run({Do::Sale, "admin", "2026-03-10", 7, 7});  // while the figures were shown
    ASSERT_EQ(AppendHandover(shown, 0, 0), QString());
    EXPECT_EQ(rowOf("select jb_jhdid,jb_thdid,jb_lsxsdid,jb_xsthdid,jb_xjyhid from jxc_jbgl"),
              QStringList({"0", "0", "1", "0",
                           GetFirstValue("select max(id) from jxc_xjyh where xj_dlx='收入收款'")}));
    const ShiftFigures next = ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
    EXPECT_EQ(next.start, "2026-03-10 12:00:00");
    EXPECT_NEAR(next.salesReceived, 7, 1e-9);
    EXPECT_NEAR(next.received, 7, 1e-9);
    EXPECT_NEAR(next.previousBalance, 0, 1e-9);  // nobody has taken it over yet
    EXPECT_BOOKS_BALANCED(baseline_);
}

// An account set of the version before the marks, with handovers made then, is upgraded
// on opening: its handovers come through as they were, without marks, and the history
// lists them so. The next shift after such a handover counts the operator's rows dated
// from its day (as the handovers were counted then); the shifts after that count by marks.
TEST_F(JbglShiftTest, AnUpgradedSetReadsItsEarlierHandoversByDate) {
    // The old set: a day's business with a handover at noon, then the afternoon's sale.
    run({Do::Sale, "admin", "2026-03-09", 40, 40});
    run({Do::Sale, "admin", "2026-03-10", 100, 100});
    run({Do::Expense, "admin", "2026-03-10", 6});
    const QStringList marks = {"jb_jhdid",   "jb_thdid",  "jb_lsxsdid",
                               "jb_xsthdid", "jb_xjyhid", "jb_xjyhscid"};
    for (const QString& column : marks)
        ExecSql(QStringLiteral("alter table jxc_jbgl drop column ") + column);
    ExecSql(QStringLiteral("drop table jxc_xjyhsc"));
    ExecSql(
        "insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,jb_bbskzje,jb_sjyyk,"
        "jb_xfyyk) values ('2026-03-09 19:00:00','admin','admin',40,40,0,0),"
        "('2026-03-10 12:00:00','admin','admin',134,94,0,0)");
    run({Do::Sale, "admin", "2026-03-10", 25, 25});
    ExecSql(QStringLiteral("pragma user_version = 19"));
    const QStringList oldRows = rowsOf("select * from jxc_jbgl order by id", {},
                                       {"id", "jb_time", "jb_curruser", "jb_nextuser", "jb_jjzje",
                                        "jb_bbskzje", "jb_sjyyk", "jb_xfyyk", "jb_note"});

    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(GetFirstValue("pragma user_version").toInt(),
              CurrentSchemaVersion(SchemaFile::AccountSet));
    EXPECT_EQ(rowsOf("select * from jxc_jbgl order by id", {},
                     {"id", "jb_time", "jb_curruser", "jb_nextuser", "jb_jjzje", "jb_bbskzje",
                      "jb_sjyyk", "jb_xfyyk", "jb_note"}),
              oldRows);
    EXPECT_EQ(count("jxc_jbgl",
                    "coalesce(jb_jhdid,jb_thdid,jb_lsxsdid,jb_xsthdid,jb_xjyhid,jb_xjyhscid) "
                    "is not null"),
              0);
    // The columns as a fresh set declares them.
    const QString shape = QStringLiteral(
        "select group_concat(name||' '||type,',') from pragma_table_info('jxc_jbgl')");
    const QString upgradedShape = GetFirstValue(shape);
    onFreshSet([&] { EXPECT_EQ(GetFirstValue(shape), upgradedShape); });
    OpenHandoverHistory("2026-03-09", "2026-03-10", "admin");
    EXPECT_EQ(rowsOf("select * from jxc_jbgl order by id", {}, {"jb_time", "jb_jjzje"}),
              QStringList({"2026-03-09 19:00:00|40", "2026-03-10 12:00:00|134"}));
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Jbgl")->rowCount(), 2);

    // The shift after the last old handover: the rows dated from its day, the morning's
    // counted in it included (94 + 25), since nothing tells them apart.
    run({Do::Sale, "admin", "2026-03-10", 12, 12});
    const ShiftFigures bridging =
        ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(18, 0)));
    EXPECT_EQ(bridging.start, "2026-03-10 12:00:00");
    EXPECT_NEAR(bridging.received, 131, 1e-9);
    EXPECT_NEAR(bridging.previousBalance, 134, 1e-9);
    ASSERT_EQ(AppendHandover(bridging, 0, 0), QString());
    ClaimWaitingHandover("admin");
    // From then on, by marks.
    run({Do::Sale, "admin", "2026-03-10", 3, 3});
    const ShiftFigures after = ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
    EXPECT_EQ(after.start, "2026-03-10 18:00:00");
    EXPECT_NEAR(after.received, 3, 1e-9);
    EXPECT_NEAR(after.handedOver, 268, 1e-9);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Clearing the business data clears the journal rows deletions took out with the journal:
// the cleared set's first shift shows nothing of the business before the clearing.
TEST_F(JbglShiftTest, AClearedSetKeepsNoDeletedJournalRows) {
    run({Do::Sale, "admin", "2026-03-10", 100, 100});
    run({Do::Delete, "admin", "", 0, 1});
    ASSERT_EQ(count("jxc_xjyhsc"), 1);
    EXPECT_BOOKS_BALANCED(baseline_);
    ResetBusinessData();
    EXPECT_EQ(count("jxc_xjyhsc"), 0);
    const ShiftFigures s = ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    EXPECT_EQ(std::vector<double>({s.salesReceived, s.deletions, s.received}),
              std::vector<double>({0, 0, 0}));
}

// An operator stays while his shift not yet handed over holds anything: any row of his
// that no handover counted (not only receipts and sales) or money handed to him. Once his
// handover counted it, he still stays, now as an operator rows name (an operator of his
// name added later would take them over); and every shift's money still adds up.
TEST_F(JbglShiftTest, AnOperatorWithBusinessNoHandoverCountedStays) {
    const QString kept =
        QStringLiteral("该操作员还有未交班的业务或营业款，请该操作员交班后再删除！");
    const QString business = QStringLiteral("该操作员已发生过业务，不能删除！");
    struct DeletionCase {
        const char* name;
        std::vector<Step> steps;
        bool refused;
    };
    const DeletionCase cases[] = {
        {"a collection",
         {{Do::Sale, "admin", "2026-03-10", 300, 100},
          {Do::Collection, "收银乙", "2026-03-10", 50, 1}},
         true},
        {"a payment",
         {{Do::Receipt, "admin", "2026-03-10", 500, 0},
          {Do::Payment, "收银乙", "2026-03-10", 80, 1}},
         true},
        {"a customer return", {{Do::CustomerReturn, "收银乙", "2026-03-10", 20, 20}}, true},
        {"a purchase return", {{Do::PurchaseReturn, "收银乙", "2026-03-10", 30, 25}}, true},
        {"an expense", {{Do::Expense, "收银乙", "2026-03-10", 10}}, true},
        {"a cash row", {{Do::Withdrawal, "收银乙", "2026-03-10", 15}}, true},
        {"a deletion of another's bill",
         {{Do::Sale, "admin", "2026-03-10", 100, 100}, {Do::Delete, "收银乙", "", 0, 1}},
         true},
        {"money handed to him",
         {{Do::Sale, "admin", "2026-03-10", 100, 100},
          {Do::HandOver, "admin", "2026-03-10 12:00:00", 100, 100, "2010-01-01 01:01:01"},
          {Do::LogIn, "收银乙", ""}},
         true},
        // The controls: all his business counted by his handover, or none at all.
        {"a shift he handed over",
         {{Do::Expense, "收银乙", "2026-03-10", 10},
          {Do::HandOver, "收银乙", "2026-03-10 12:00:00", -10, -10, "2010-01-01 01:01:01"},
          {Do::LogIn, "admin", ""}},
         false},
        {"no business", {}, false},
    };
    for (const DeletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            prepare();
            ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100009','收银乙','100002')");
            for (const Step& s : c.steps) {
                run(s);
                if (HasFatalFailure()) return;
            }
            curAdminName = QStringLiteral("admin");
            curRoleSn = kAdministratorRole;
            // Rows that keep his name keep him, handed over or not.
            const bool named = !c.steps.empty();
            EXPECT_EQ(DeleteOperator("100009"), c.refused ? kept : named ? business : QString());
            EXPECT_EQ(count("jxc_admin", "a_name='收银乙'"), named ? 1 : 0);
            if (c.refused) {
                // His handover counts it: the shift no longer keeps him, his rows do.
                ASSERT_EQ(
                    AppendHandover(ComputeShift("收银乙", QDateTime::currentDateTime()), 0, 0),
                    QString());
                ClaimWaitingHandover("admin");
                curAdminName = QStringLiteral("admin");
                EXPECT_EQ(DeleteOperator("100009"), business);
                EXPECT_EQ(count("jxc_admin", "a_name='收银乙'"), 1);
            }
            ASSERT_EQ(AppendHandover(ComputeShift("admin", QDateTime::currentDateTime()), 0, 0),
                      QString());
            EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                        accountsNow() - accountsBefore_, 1e-9);
            EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                        moneyMoved(), 1e-9);
            EXPECT_BOOKS_BALANCED(baseline_);
        });
    }
}

// A date-range clearing that would change a shift not yet handed over is refused with
// nothing changed: here a bill of last month deleted in the open shift, whose money the
// shift gives back. Handed over, the month is cleared, and a shift open with business
// outside the range keeps its figures.
TEST_F(JbglShiftTest, AClearingLeavesEveryOpenShiftAsItWas) {
    run({Do::Sale, "admin", "2026-02-10", 100, 100});  // 1
    run({Do::HandOver, "admin", "2026-02-10 20:00:00", 100, 100, "2010-01-01 01:01:01"});
    run({Do::LogIn, "收银乙", ""});
    run({Do::Delete, "收银乙", "", 0, 1});
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    const ShiftFigures open = ComputeShift("收银乙", now);
    ASSERT_NEAR(open.deletions, -100, 1e-9);
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100009','收银乙','100002')");

    curAdminName = QStringLiteral("admin");
    curRoleSn = kAdministratorRole;
    const auto before = dumpDatabase();
    EXPECT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 2, 1), QDate(2026, 2, 28)),
              "操作员收银乙还有未交班的业务，清理会改变其当班统计。请先以上述操作员登录，"
              "在“操作员交班管理”中交班，然后再清理！");
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(figuresOf(ComputeShift("收银乙", now)), figuresOf(open));
    EXPECT_BOOKS_BALANCED(baseline_);

    // He hands over; the other sells in the open shift, outside the range.
    ASSERT_EQ(AppendHandover(open, 0, 0), QString());
    run({Do::LogIn, "admin", ""});
    run({Do::Sale, "admin", "2026-03-10", 30, 30});
    const ShiftFigures admin = ComputeShift("admin", now);
    curAdminName = QStringLiteral("admin");
    EXPECT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 2, 1), QDate(2026, 2, 28)),
              QString());
    EXPECT_EQ(count("jxc_xjyhsc"), 0);
    const ShiftFigures after = ComputeShift("admin", now);
    EXPECT_EQ(figuresOf(after), figuresOf(admin));
    EXPECT_NEAR(after.handedOver, 30, 1e-9);
    handOverAndCheckTheMoney(after);
}

// The year-end settlement deletes the year's bills: with a shift open over bills of the
// year it would lose their amounts due, so it is refused with nothing written. Handed over,
// the year is settled, and the shift open after it keeps its figures. The handover is in
// use: admin handed over once before the year's last bills.
TEST_F(JbglShiftTest, ASettlementLeavesEveryOpenShiftAsItWas) {
    run({Do::HandOver, "admin", "2025-12-01 20:00:00", 0, 0, "2010-01-01 01:01:01"});
    run({Do::LogIn, "admin", ""});
    run({Do::Receipt, "admin", "2025-12-29", 100, 100});
    run({Do::Sale, "admin", "2025-12-30", 200, 200});
    curRoleSn = kAdministratorRole;
    const QDateTime now(QDate(2026, 1, 5), QTime(12, 0));
    const ShiftFigures open = ComputeShift("admin", now);
    ASSERT_NEAR(open.salesReceivable, 200, 1e-9);
    const auto before = dumpDatabase();
    EXPECT_EQ(SettleYear(2025, QDate(2026, 1, 5)),
              "操作员admin还有未交班的业务，结算会改变其当班统计。请先以上述操作员登录，"
              "在“操作员交班管理”中交班，然后再结算！");
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_NEAR(ComputeShift("admin", now).salesReceivable, 200, 1e-9);
    EXPECT_BOOKS_BALANCED(baseline_);

    ASSERT_EQ(AppendHandover(open, 0, 0), QString());
    run({Do::LogIn, "admin", ""});
    run({Do::Sale, "admin", "2026-01-05", 50, 50});
    const ShiftFigures shift = ComputeShift("admin", now);
    EXPECT_EQ(SettleYear(2025, QDate(2026, 1, 5)), QString());
    EXPECT_EQ(count("jxc_lsxsd"), 1);
    EXPECT_EQ(count("jxc_nj"), 1);
    const ShiftFigures after = ComputeShift("admin", now);
    EXPECT_EQ(figuresOf(after), figuresOf(shift));
    EXPECT_NEAR(after.handedOver, 150, 1e-9);
    handOverAndCheckTheMoney(after);
}

// A shop that never hands over: no operator has a shift to keep, so the year-end settlement
// and the date-range clearing run as they always did, whoever entered the rows, with the
// year's figures and every row of the range gone.
TEST_F(JbglShiftTest, ASetThatNeverHandsOverIsSettledAndClearedAsItWas) {
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100009','收银乙','100002')");
    run({Do::Receipt, "admin", "2025-03-02", 500, 500});        // 1
    run({Do::PurchaseReturn, "收银乙", "2025-04-01", 60, 60});  // 2
    run({Do::Sale, "收银乙", "2025-05-06", 300, 200});          // 3
    run({Do::Sale, "admin", "2025-11-20", 120, 120});           // 4
    run({Do::CustomerReturn, "admin", "2025-12-01", 40, 40});   // 5
    run({Do::Income, "收银乙", "2025-12-02", 15});
    run({Do::Sale, "收银乙", "2026-02-10", 90, 90});  // 6
    run({Do::Deposit, "admin", "2026-02-11", 25});
    run({Do::Sale, "admin", "2026-03-10", 70, 70});  // 7
    curAdminName = QStringLiteral("admin");
    curRoleSn = kAdministratorRole;
    EXPECT_TRUE(HandoverOperators().isEmpty());
    EXPECT_TRUE(OpenShifts().empty());
    EXPECT_BOOKS_BALANCED(baseline_);

    ASSERT_EQ(SettleYear(2025, QDate(2026, 3, 11)), QString());
    const auto nj = [](const char* column) {
        return GetFirstValue(QStringLiteral("select %1 from jxc_nj where nj_year='2025'")
                                 .arg(QLatin1String(column)))
            .toDouble();
    };
    // Each bill is one line of quantity 1 at its amount (see run); returns count
    // positively.
    const std::vector<std::pair<const char*, double>> figures = {
        {"nj_cgds", 1},    {"nj_cgje", 500}, {"nj_cgsl", 1},    {"nj_cgthds", 1},
        {"nj_cgthje", 60}, {"nj_cgthsl", 1}, {"nj_xsds", 2},    {"nj_xsje", 420},
        {"nj_xssl", 2},    {"nj_xsthds", 1}, {"nj_xsthje", 40}, {"nj_xsthsl", 1}};
    for (const auto& [column, value] : figures) EXPECT_NEAR(nj(column), value, 1e-9) << column;
    for (const char* table : {"jxc_jhd", "jxc_thd", "jxc_xsthd"}) EXPECT_EQ(count(table), 0);
    EXPECT_EQ(count("jxc_lsxsd"), 2);
    EXPECT_EQ(count("jxc_goodslist", "gl_kdrq like '2025%'"), 0);
    // The money journal keeps the year's rows.
    EXPECT_EQ(count("jxc_xjyh", "xj_rq like '2025%'"), 6);

    ASSERT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 2, 1), QDate(2026, 2, 28)),
              QString());
    EXPECT_EQ(count("jxc_lsxsd"), 1);
    EXPECT_EQ(count("jxc_lsxsd", "gl_djh=?", {document(7)}), 1);
    EXPECT_EQ(count("jxc_xjyh", "xj_rq like '2026-02%'"), 0);
    EXPECT_EQ(count("jxc_xjyh", "xj_rq like '2026-03%'"), 1);
    EXPECT_EQ(
        count("jxc_log", "log_note=?", {QStringLiteral("软件数据清理：删除指定时间的营业信息")}),
        1);
    expectBooksBalancedBesidesClearedRows();
}

// Once the handover is in use, a shift really open keeps its figures: a clearing or
// settlement over rows of it is refused before anything is deleted, naming the operator,
// while the rows of an operator no handover names are cleared as in a shop that never
// hands over.
TEST_F(JbglShiftTest, OnlyAShiftReallyOpenStopsAClearing) {
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100009','收银乙','100002')");
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100010','收银丙','100002')");
    run({Do::Sale, "admin", "2026-02-03", 80, 80});   // 1: never named
    run({Do::Sale, "收银乙", "2026-02-04", 60, 60});  // 2
    run({Do::HandOver, "收银乙", "2026-02-04 20:00:00", 60, 60, "2010-01-01 01:01:01"});
    run({Do::LogIn, "收银丙", ""});
    run({Do::Sale, "收银丙", "2026-03-05", 45, 45});  // 3: his open shift
    run({Do::Sale, "收银乙", "2026-03-06", 35, 35});  // 4: hers, handed over before
    curAdminName = QStringLiteral("admin");
    curRoleSn = kAdministratorRole;
    EXPECT_EQ(HandoverOperators(),
              QStringList({QStringLiteral("收银乙"), QStringLiteral("收银丙")}));
    const QDateTime now(QDate(2026, 3, 6), QTime(18, 0));
    const ShiftFigures yi = ComputeShift("收银乙", now);
    const ShiftFigures bing = ComputeShift("收银丙", now);
    EXPECT_BOOKS_BALANCED(baseline_);

    // February: 收银乙 handed it over, 收银丙's shift holds none of it, admin has no shift.
    const auto february = [](const char* table, const char* date) {
        return DeletedRows{QLatin1String(table),
                           QLatin1String(date) + QStringLiteral(" between ? and ?"),
                           {QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28 23:59:59")}};
    };
    EXPECT_TRUE(ShiftsTouchedBy({february("jxc_lsxsd", "ls_xsrq"), february("jxc_xjyh", "xj_rq")})
                    .isEmpty());
    ASSERT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 2, 1), QDate(2026, 2, 28)),
              QString());
    EXPECT_EQ(count("jxc_lsxsd"), 2);
    EXPECT_EQ(figuresOf(ComputeShift("收银乙", now)), figuresOf(yi));
    EXPECT_EQ(figuresOf(ComputeShift("收银丙", now)), figuresOf(bing));

    // March holds 收银丙's open shift (and 收银乙's, whose own rows since her handover are
    // in it too): refused with both named, before anything is deleted.
    const QString refusal = QStringLiteral(
        "操作员收银乙、收银丙还有未交班的业务，清理会改变其当班统计。请先以上述操作员登录，"
        "在“操作员交班管理”中交班，然后再清理！");
    const auto before = dumpDatabase();
    EXPECT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 3, 1), QDate(2026, 3, 31)), refusal);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(SettleYear(2026, QDate(2026, 3, 6)),
              QStringLiteral("操作员收银乙、收银丙还有未交班的业务，结算会改变其当班统计。"
                             "请先以上述操作员登录，在“操作员交班管理”中交班，然后再结算！"));
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(figuresOf(ComputeShift("收银丙", now)), figuresOf(bing));
    EXPECT_NEAR(bing.salesReceivable, 45, 1e-9);
    expectBooksBalancedBesidesClearedRows();

    // Both hand over; March is then cleared.
    ASSERT_EQ(AppendHandover(ComputeShift("收银乙", now), 0, 0), QString());
    ASSERT_EQ(AppendHandover(bing, 0, 0), QString());
    EXPECT_TRUE(ShiftsTouchedBy({{QStringLiteral("jxc_lsxsd"),
                                  QStringLiteral("ls_xsrq>=?"),
                                  {QStringLiteral("2026-03-01")}}})
                    .isEmpty());
    ASSERT_EQ(RunDataClearing(SjqlMode::DateRange, QDate(2026, 3, 1), QDate(2026, 3, 31)),
              QString());
    EXPECT_EQ(count("jxc_lsxsd"), 0);
    expectBooksBalancedBesidesClearedRows();
}

// An older set where the operator handed over in the evening and took over again the next
// morning, both handovers stored without marks: his shift counts his rows from the morning's
// day, the shown start, and the evening's receipt counted in his handover does not count
// again.
TEST_F(JbglShiftTest, AnUpgradedSetsOperatorWhoTookOverAgainCountsFromTheShownStart) {
    run({Do::Receipt, "admin", "2026-03-19", 500, 500});
    run({Do::Sale, "admin", "2026-03-19", 100, 100});
    run({Do::Sale, "收银乙", "2026-03-20", 30, 30});
    for (const char* column :
         {"jb_jhdid", "jb_thdid", "jb_lsxsdid", "jb_xsthdid", "jb_xjyhid", "jb_xjyhscid"})
        ExecSql(QStringLiteral("alter table jxc_jbgl drop column ") + QLatin1String(column));
    ExecSql(QStringLiteral("drop table jxc_xjyhsc"));
    ExecSql(
        "insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,jb_bbskzje,jb_sjyyk,"
        "jb_xfyyk) values ('2026-03-19 21:00:00','admin','收银乙',-400,-400,0,0),"
        "('2026-03-20 09:00:00','收银乙','admin',-370,30,0,0)");
    ExecSql(QStringLiteral("pragma user_version = 19"));
    ConnectDatabase(QStringLiteral("jxc.mdb"));

    run({Do::Receipt, "admin", "2026-03-20", 1200, 1000});
    run({Do::Sale, "admin", "2026-03-20", 300, 300});
    const ShiftFigures s = ComputeShift("admin", QDateTime(QDate(2026, 3, 20), QTime(18, 0)));
    EXPECT_EQ(s.start, "2026-03-20 09:00:00");
    EXPECT_EQ(std::vector<double>({s.purchasePayable, s.purchasePaid, s.salesReceivable,
                                   s.salesReceived, s.previousBalance, s.received, s.handedOver}),
              std::vector<double>({1200, 1000, 300, 300, -370, -700, -1070}));
    handOverAndCheckTheMoney(s);
    EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                moneyMoved(), 1e-9);
}
