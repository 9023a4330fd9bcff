// Deleting a collection or payment of each kind gives back exactly what it took: each case
// posts its bills, takes the books' figures, posts the money, finds each row it deletes
// where the clerk finds it (the bill's money pane, or the account window's list for money
// no bill received), deletes them, and compares every figure with the one taken before;
// then it deletes the bills too and compares with the figures from before the bills. Both
// sides, and the shift of the operator who deletes.

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

#include "accounts_fixture.h"
#include "deletion_logic.h"
#include "globals.h"
#include "payables_fixture.h"
#include "wlzwghs_logic.h"
#include "wlzwkh_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kReason = QStringLiteral("录错了");
const QString kDeleter = QStringLiteral("李会计");

struct MoneyCase {
    const char* name;
    std::function<void()> before;          // what stands before the bills (a prepayment)
    std::function<void()> bills;           // the bills the money is for
    std::function<void()> money;           // the collections or payments posted
    QString bill;                          // the bill whose money pane lists the rows; "": the list
    std::function<QStringList()> deleted;  // the rows the clerk deletes, in order
    QStringList billsDeleted;              // then deleted in turn
    std::function<void()> check = [] {};   // further assertions after the money's deletion
};

// What differs between the two sides: the postings, the deletion and where rows are listed.
struct SideTools {
    const AccountSide& side;
    std::function<QString(const QString&, Params*)> paneSql;  // a bill's money pane
    std::function<QString(Params*)> listSql;                  // the list, all dates
};

// The row's number listed where the clerk deletes it: the bill's pane, else the list.
bool listed(const SideTools& t, const QString& bill, const QString& number) {
    Params p;
    const QString sql = bill.isEmpty() ? t.listSql(&p) : t.paneSql(bill, &p);
    return !GetFirstValue(
                QStringLiteral("select djh from (") + sql + QStringLiteral(") where djh=?"),
                p + Params{number})
                .isEmpty();
}

void runCases(const SideTools& t, const std::vector<MoneyCase>& cases,
              const std::function<void(const std::function<void()>&)>& fresh) {
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh([&] {
            const BooksBaseline baseline = BooksBaseline::Take();
            c.before();
            const QMap<QString, QStringList> beforeBills = BooksFigures();
            c.bills();
            const QMap<QString, QStringList> beforeMoney = BooksFigures();
            c.money();
            EXPECT_BOOKS_BALANCED(baseline);
            ASSERT_NE(BooksFigures(), beforeMoney);

            // Another operator deletes, today.
            struct Operator {
                QString was = curAdminName;
                Operator() { curAdminName = kDeleter; }
                ~Operator() { curAdminName = was; }
            };
            std::optional<Operator> deleter(std::in_place);
            for (const QString& number : c.deleted()) {
                SCOPED_TRACE(number.toStdString());
                ASSERT_TRUE(listed(t, c.bill, number));
                ASSERT_EQ(DeletionRefusal(t.side, number), QString());
                DeleteDocument(t.side, number, kReason);
                EXPECT_BOOKS_BALANCED(baseline);
                // The journal rows it took out count in the deleting operator's shift.
                EXPECT_EQ(GetFirstValue("select count(*) from jxc_xjyhsc where gl_djh=? and "
                                        "sc_name<>?",
                                        {number, kDeleter}),
                          "0");
            }
            deleter.reset();
            EXPECT_EQ(BooksFigures(), beforeMoney);
            c.check();

            for (const QString& bill : c.billsDeleted) {
                ASSERT_EQ(DeletionRefusal(t.side, bill), QString()) << bill.toStdString();
                DeleteDocument(t.side, bill, kReason);
            }
            EXPECT_EQ(BooksFigures(), beforeBills);
            EXPECT_BOOKS_BALANCED(baseline);
        });
    }
}

QStringList logged(const QString& number) {
    return rowsOf("select log_note from jxc_log where log_note like ? order by id",
                  {QString(QStringLiteral("%") + number + QStringLiteral("%"))}, {"log_note"});
}

class CustomerMoneyDeletionTest : public AccountsTest {
protected:
    static QString useRow(const QString& bill) {
        return GetFirstValue("select kf_sn from jxc_khfk where coalesce(kf_je,0)=0 and gl_djh=?",
                             {bill});
    }
};

class SupplierMoneyDeletionTest : public PayablesTest {
protected:
    static QString useRow(const QString& bill) {
        return GetFirstValue("select gf_sn from jxc_ghsfk where coalesce(gf_je,0)=0 and gl_djh=?",
                             {bill});
    }
};

}  // namespace

TEST_F(CustomerMoneyDeletionTest, EachKindGivesBackWhatItTook) {
    const SideTools t{CustomerSide(),
                      [](const QString& bill, Params* p) { return KhDjFkSql(bill, p); },
                      [](Params* p) { return KhDjSql({}, "2010-01-01", "2099-12-31", p); }};
    const QString k1 = QStringLiteral("KF240320010001");
    const auto nothing = [] {};
    // 40 paid in advance.
    const auto prepaid = [] { collect({}, 40, {}, 9); };
    // S1 100 and S2 50 on credit.
    const auto twoSales = [] {
        postSale(kS1, seed::kGoodsA, 10, 10, 0);
        postSale(kS2, seed::kGoodsB, 10, 5, 0);
    };
    // A sale of 150 with 50 received: 100 owed, with 40 paid in advance the balance is 60.
    const auto halfPaid = [] { postSale(kS1, seed::kGoodsA, 15, 10, 50); };
    // Two bills owing 60 and 40, nothing else: a spread write-off may be chosen.
    const auto sixtyForty = [] {
        postSale(kS1, seed::kGoodsA, 6, 10, 0);
        postSale(kS2, seed::kGoodsB, 4, 10, 0);
    };
    const auto first = [k1] { return QStringList{k1}; };
    const std::vector<MoneyCase> cases = {
        {"plain, pays the bill exactly",
         nothing,
         twoSales,
         [] { collect(kS1, 100); },
         kS1,
         first,
         {kS1, kS2}},
        {"owing, with a reminder date",
         nothing,
         twoSales,
         [] { collect(kS1, 60, "qk"); },
         kS1,
         first,
         {kS1, kS2}},
        {"overpaid: the rest a credit",
         nothing,
         twoSales,
         [] { collect(kS1, 150); },
         kS1,
         first,
         {kS1, kS2}},
        {"automatic, exact", nothing, twoSales, [] { collect({}, 150); }, kS2, first, {kS1, kS2}},
        {"automatic, partly owing",
         nothing,
         twoSales,
         [] { collect({}, 120, "qk"); },
         kS1,
         first,
         {kS1, kS2}},
        {"automatic, overpaid", nothing, twoSales, [] { collect({}, 200); }, {}, first, {kS1, kS2}},
        {"automatic, nothing owed", nothing, nothing, [] { collect({}, 30); }, {}, first, {}},
        {"prepayment: the collection takes its prepayment-use row with it",
         prepaid,
         halfPaid,
         [] { collect(kS1, 70, "yfk"); },
         kS1,
         first,
         {kS1},
         [] {
             // The prepayment-use row is gone too, logged with the reason.
             EXPECT_TRUE(useRow(kS1).isEmpty());
             const QString use =
                 "KF" + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + "010001";
             EXPECT_EQ(logged(use),
                       QStringList{QString("删除收款单" + use + ",删除原因为：" + kReason)});
         }},
        {"prepayment: the prepayment-use row first, then the collection",
         prepaid,
         halfPaid,
         [] { collect(kS1, 70, "yfk"); },
         kS1,
         [k1] {
             return QStringList{useRow(kS1), k1};
         },
         {kS1}},
        {"written off, one bill",
         prepaid,
         halfPaid,
         [] { collect(kS1, 70, "yh"); },
         kS1,
         first,
         {kS1}},
        {"written off, one bill carrying a discount",
         nothing,
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             ExecSql("update jxc_lsxsd set ls_yhje=5 where gl_djh=?", {kS1});
         },
         [] { collect(kS1, 60, "yh"); },
         kS1,
         first,
         {kS1},
         [] {
             EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje from jxc_lsxsd where gl_djh=?", {kS1}),
                       QStringList({"100", "0", "5"}));
             // The sale as posted again, so that its deletion takes back what it booked.
             ExecSql("update jxc_lsxsd set ls_yhje=0 where gl_djh=?", {kS1});
         }},
        {"written off, spread over two bills",
         nothing,
         sixtyForty,
         [] { collect({}, 80, "yh"); },
         kS2,
         first,
         {kS1, kS2}},
        {"written off, spread: a bill closed by the write-off alone",
         nothing,
         sixtyForty,
         [] { collect({}, 50, "yh"); },
         kS2,
         first,
         {kS1, kS2}},
        // The sale had its own reminder date; each collection left it owing with a later
        // one. The earlier deleted first: the later's date stands, and the sale's own comes
        // back with the later's deletion.
        {"owing twice, each with its reminder date, the earlier first",
         nothing,
         [twoSales] {
             twoSales();
             ExecSql("update jxc_lsxsd set ls_ckrq='2024-04-10' where gl_djh=?", {kS1});
         },
         [] {
             collect(kS1, 30, "qk", 1);
             CollectionInput later = collection(kS1, 30, "qk", 2);
             later.reminderDate = QStringLiteral("2024-05-15");
             PostCollection(CustomerSide(), later);
             EXPECT_EQ(GetFirstValue("select ls_ckrq from jxc_lsxsd where gl_djh=?", {kS1}),
                       "2024-05-15");
         },
         kS1,
         [k1] {
             return QStringList{k1, "KF240320010002"};
         },
         {kS1, kS2},
         [] {
             EXPECT_EQ(GetFirstValue("select ls_ckrq from jxc_lsxsd where gl_djh=?", {kS1}),
                       "2024-04-10");
         }},
        {"two collections of one bill, the later first",
         nothing,
         twoSales,
         [] {
             collect(kS1, 30, "qk", 1);
             collect({}, 120, "qk", 2);
         },
         kS1,
         [] {
             return QStringList{"KF240320010002", "KF240320010001"};
         },
         {kS1, kS2}},
    };
    runCases(t, cases, [this](const std::function<void()>& body) { onFreshSet(body); });
}

TEST_F(SupplierMoneyDeletionTest, EachKindGivesBackWhatItTook) {
    const SideTools t{SupplierSide(),
                      [](const QString& bill, Params* p) { return GhsDjFkSql(bill, p); },
                      [](Params* p) { return GhsDjSql({}, "2010-01-01", "2099-12-31", p); }};
    const auto nothing = [] {};
    const auto prepaid = [] { pay({}, 40, {}, 9); };
    const auto twoReceipts = [] {
        postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
        postReceipt(kR2, seed::kGoodsB, 10, 5, 0);
    };
    const auto halfPaid = [] { postReceipt(kR1, seed::kGoodsA, 15, 10, 50); };
    const auto sixtyForty = [] {
        postReceipt(kR1, seed::kGoodsA, 6, 10, 0);
        postReceipt(kR2, seed::kGoodsB, 4, 10, 0);
    };
    const auto first = [] { return QStringList{kG1}; };
    const std::vector<MoneyCase> cases = {
        {"plain, pays the receipt exactly",
         nothing,
         twoReceipts,
         [] { pay(kR1, 100); },
         kR1,
         first,
         {kR1, kR2}},
        {"owing", nothing, twoReceipts, [] { pay(kR1, 60, "qk"); }, kR1, first, {kR1, kR2}},
        {"overpaid: the rest paid in advance",
         nothing,
         twoReceipts,
         [] { pay(kR1, 150); },
         kR1,
         first,
         {kR1, kR2}},
        {"automatic, exact", nothing, twoReceipts, [] { pay({}, 150); }, kR2, first, {kR1, kR2}},
        {"automatic, partly owing",
         nothing,
         twoReceipts,
         [] { pay({}, 120, "qk"); },
         kR1,
         first,
         {kR1, kR2}},
        {"automatic, overpaid", nothing, twoReceipts, [] { pay({}, 200); }, {}, first, {kR1, kR2}},
        {"prepayment: the payment takes its prepayment-use row with it",
         prepaid,
         halfPaid,
         [] { pay(kR1, 70, "yfk"); },
         kR1,
         first,
         {kR1},
         [] { EXPECT_TRUE(useRow(kR1).isEmpty()); }},
        {"prepayment: the prepayment-use row first, then the payment",
         prepaid,
         halfPaid,
         [] { pay(kR1, 70, "yfk"); },
         kR1,
         [] {
             return QStringList{useRow(kR1), kG1};
         },
         {kR1}},
        // A receipt owing 200, 150 paid and 50 written off: the day's and month's purchase
        // figures and the month's stock value come back with the receipt.
        {"written off, one receipt",
         nothing,
         [] { postReceipt(kR1, seed::kGoodsA, 20, 10, 0); },
         [] { pay(kR1, 150, "yh"); },
         kR1,
         first,
         {kR1}},
        {"written off, one receipt carrying a discount",
         nothing,
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             ExecSql("update jxc_jhd set j_yhje=5 where j_sn=?", {kR1});
         },
         [] { pay(kR1, 60, "yh"); },
         kR1,
         first,
         {kR1},
         [] {
             EXPECT_EQ(rowOf("select j_yfje,j_sfje,j_yhje from jxc_jhd where j_sn=?", {kR1}),
                       QStringList({"100", "0", "5"}));
             // The receipt as posted again, so that its deletion takes back what it booked.
             ExecSql("update jxc_jhd set j_yhje=0 where j_sn=?", {kR1});
         }},
        {"written off, spread over two receipts",
         nothing,
         sixtyForty,
         [] { pay({}, 80, "yh"); },
         kR1,
         first,
         {kR1, kR2}},
    };
    runCases(t, cases, [this](const std::function<void()>& body) { onFreshSet(body); });
}
