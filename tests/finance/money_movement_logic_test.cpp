// Deposits, withdrawals, transfers, expenses and income as one table of movements: the
// journal rows each writes, both balances after it, and the refusals that write nothing.
// Then a failure in the middle of a transfer and of an expense, which leaves nothing.

#include <gtest/gtest.h>

#include <functional>

#include "books.h"
#include "fixture.h"
#include "fyjsr_logic.h"
#include "helpers.h"
#include "seeds.h"
#include "xjyh_logic.h"
#include "yhzh_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// This is the yh_name of the bank account in jxc_yhzh. Movements and fee entries name their
// account by this text, not by yh_sn, so it must match the seeded row exactly.
const QString kBank = QStringLiteral("工行帐号");
const QString kDay = QStringLiteral("2024-05-06");

// Every test starts from the same two accounts, posts through the helpers below and then compares
// journal() and balances() with literal rows. The helpers are static, so the case lambdas can call
// them without capturing the fixture.
class MoneyMovementTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        // The bank opens at 100 (no journal row), the cash box at 0.
        SetOpeningAmount(GetFirstValue("select yh_sn from jxc_yhzh where yh_name=?", {kBank}), 100);
        // Taken after the opening amount is set: that 100 has no journal row behind it, so the
        // later balance checks need it as their starting point.
        baseline_ = BooksBaseline::Take();
    }
    // The amount is passed unsigned; the posting function called with the result decides the sign.
    // Deposits and withdrawals leave the target account empty. The default note holds an
    // apostrophe, which the journal is expected to store as ‘.
    static CashMovement move(const QString& from, const QString& to, double amount,
                             const QString& note = QStringLiteral("备'注")) {
        CashMovement m;
        m.date = kDay;
        m.account = from;
        m.toAccount = to;
        m.amount = amount;
        m.handlerName = seed::kSalesHandlerName;
        m.note = note;
        m.operatorName = QStringLiteral("admin");
        return m;
    }
    // The entry is always booked on the bank account, with a positive amount for expense and
    // income alike. The note is padded with blanks so that the expected rows show it trimmed.
    static FeeEntry fee(bool income, double amount, const QString& type = QStringLiteral("房租")) {
        FeeEntry e;
        e.income = income;
        e.date = kDay;
        e.type = type;
        e.amount = amount;
        // Both forms of the handler are needed: the jxc_yyfy row is expected to hold the code, the
        // journal row the name.
        e.handlerSn = seed::kHandler;
        e.handlerName = seed::kSalesHandlerName;
        e.account = kBank;
        e.note = QStringLiteral(" 五月 ");
        e.operatorName = QStringLiteral("admin");
        return e;
    }
    // Rows come back in insertion order with their fields joined by |, so a transfer must list the
    // paying account's row before the receiving one's.
    static QStringList journal() {
        return rowsOf(
            "select xj_rq,xj_dlx,xj_je,xj_kmmc,u_name,xj_note,a_name,gl_djh,ghs_name "
            "from jxc_xjyh order by id",
            {},
            {"xj_rq", "xj_dlx", "xj_je", "xj_kmmc", "u_name", "xj_note", "a_name", "gl_djh",
             "ghs_name"});
    }
    static QStringList balances() {
        return rowsOf(
            "select yh_name,yh_zje from jxc_yhzh where yh_name in ('现金','工行帐号') "
            "order by id",
            {}, {"yh_name", "yh_zje"});
    }
    BooksBaseline baseline_;
};

TEST_F(MoneyMovementTest, MovementsTable) {
    // The placeholders are movement kind, signed amount, account and note. The two empty fields at
    // the end are gl_djh and ghs_name, which none of these movements fills.
    const QString row = QStringLiteral("2024-05-06|%1|%2|%3|李四|%4|admin||");
    // The posting is held as a function so that it runs inside the loop, after the reset. An empty
    // refusal means the posting succeeded; a refused case expects no rows and the opening
    // balances. Amounts count at four decimals: 0.00004 is refused as a missing amount, while
    // 100.0001 already exceeds a balance of 100.
    const struct Case {
        const char* what;
        std::function<QString()> post;
        QString refusal;
        QStringList rows;
        QStringList balances;  // 现金, 工行帐号
    } cases[] = {
        {"deposit",
         [] { return PostDeposit(move("现金", {}, 50.5)); },
         "",
         {row.arg("现金银行收款", "50.5", "现金", "备‘注")},
         {"现金|50.5", "工行帐号|100"}},
        {"withdrawal below zero",
         [] { return PostWithdrawal(move(kBank, {}, 150)); },
         "",
         {row.arg("现金银行付款", "-150", kBank, "备‘注")},
         {"现金|0", "工行帐号|-50"}},
        {"transfer equal to the balance",
         [] { return PostTransfer(move(kBank, "现金", 100, " a-b ")); },
         "",
         {row.arg("现金银行转账", "-100", kBank, "a-b"),
          row.arg("现金银行转账", "100", "现金", " a-b ")},
         {"现金|100", "工行帐号|0"}},
        {"transfer above the balance",
         [] { return PostTransfer(move(kBank, "现金", 100.0001)); },
         "转出的金额不能大于出款账户中的金额！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"transfer to the same account",
         [] { return PostTransfer(move(kBank, kBank, 10)); },
         "出款、入款不能为同一个账户！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"transfer of 0",
         [] { return PostTransfer(move(kBank, "现金", 0)); },
         "金额必须大于0！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"deposit of 0",
         [] { return PostDeposit(move("现金", {}, 0.00004)); },
         "金额必须填写！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"negative deposit",
         [] { return PostDeposit(move("现金", {}, -5)); },
         "金额必须大于0！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"negative withdrawal",
         [] { return PostWithdrawal(move("现金", {}, -5)); },
         "金额必须大于0！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"no handler",
         [] {
             // Only the handler is missing; the account and the amount are valid, so no other
             // refusal can answer first.
             CashMovement m = move("现金", {}, 5);
             m.handlerName.clear();
             return PostDeposit(m);
         },
         "请选择经办人！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"deleted account",
         [] { return PostDeposit(move("农行帐号", {}, 5)); },
         "请选择账户！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"expense",
         [] { return SaveFeeEntry(fee(false, 20.25)); },
         "",
         {row.arg("费用付款", "-20.25", kBank, "[名目：房租]五月")},
         {"现金|0", "工行帐号|79.75"}},
        {"income",
         [] { return SaveFeeEntry(fee(true, 20.25, "利息")); },
         "",
         {row.arg("收入收款", "20.25", kBank, "[名目：利息]五月")},
         {"现金|0", "工行帐号|120.25"}},
        {"negative expense",
         [] { return SaveFeeEntry(fee(false, -100)); },
         "金额必须大于0！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"income of 0",
         [] { return SaveFeeEntry(fee(true, 0)); },
         "金额必须填写！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"expense without a type",
         [] { return SaveFeeEntry(fee(false, 5, "")); },
         "请选择费用类型！",
         {},
         {"现金|0", "工行帐号|100"}},
        {"income without a type",
         [] { return SaveFeeEntry(fee(true, 5, "")); },
         "请选择收入类型！",
         {},
         {"现金|0", "工行帐号|100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_xjyh");
        ExecSql("delete from jxc_yyfy");
        // Rows and balances are reset together, back to the state the baseline was taken in.
        // Without this the withdrawal of 150 would leave the bank at -50, and the following
        // transfer of 100 would be refused instead of posted.
        ExecSql("update jxc_yhzh set yh_zje=iif(yh_name=?,100,0)", {kBank});
        EXPECT_EQ(c.post(), c.refusal);
        EXPECT_EQ(journal(), c.rows);
        EXPECT_EQ(balances(), c.balances);
        EXPECT_BOOKS_BALANCED(baseline_);
    }
}

TEST_F(MoneyMovementTest, EntriesStoreTheirSignedAmountAndHandlerCode) {
    ASSERT_EQ(SaveFeeEntry(fee(false, 20)), "");
    ASSERT_EQ(SaveFeeEntry(fee(true, 7.5, "利息")), "");
    // The sign is applied on saving: an expense of 20 is stored as -20, an income of 7.5 stays
    // positive. The note here is only trimmed; the [名目：…] prefix belongs to the journal row.
    EXPECT_EQ(rowsOf("select * from jxc_yyfy order by id", {},
                     {"fy_rq", "fy_lx", "fy_je", "u_sn", "fy_note", "a_name", "fy_sc"}),
              QStringList({"2024-05-06|房租|-20|100002|五月|admin|费用",
                           "2024-05-06|利息|7.5|100002|五月|admin|收入"}));
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(MoneyMovementTest, BalancesAddUpAtFourDecimals) {
    // Ten deposits of 0.1 make exactly 1, not 0.9999999999999999.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(PostDeposit(move("现金", {}, 0.1)), "");
    // The comparison runs in SQL on the stored number and yields 1 when it is exactly equal;
    // reading the balance as text could round a near miss to 1.
    EXPECT_EQ(GetFirstValue("select yh_zje=1 from jxc_yhzh where yh_name='现金'"), "1");
    // The paying account then holds exactly the amount asked for.
    EXPECT_EQ(PostTransfer(move("现金", kBank, 1)), "");
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), "0");
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A failure in the middle (a trigger refusing the second row) leaves nothing written.
TEST_F(MoneyMovementTest, FailureInTheMiddleWritesNothing) {
    // The first trigger lets the paying row of -40 through and aborts on the receiving row of 40,
    // so one row is already written when the transfer fails. The second refuses every journal row,
    // whatever its sign.
    const struct {
        const char* what;
        const char* trigger;
        std::function<QString()> post;
    } cases[] = {
        {"transfer's second row",
         "create trigger t before insert on jxc_xjyh when new.xj_je>0 begin "
         "select raise(abort,'refused'); end",
         [] { return PostTransfer(move(kBank, "现金", 40)); }},
        {"expense's journal row",
         "create trigger t before insert on jxc_xjyh begin select raise(abort,'refused'); end",
         [] { return SaveFeeEntry(fee(false, 40)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql(QString::fromUtf8(c.trigger));
        const QMap<QString, QStringList> before = dumpDatabase();
        // A failing statement surfaces as an exception, unlike a refusal, which comes back as
        // text.
        EXPECT_THROW(c.post(), DbError);
        EXPECT_EQ(dumpDatabase(), before);
        // Both cases name their trigger t, so creating the next one would fail if this one stayed.
        ExecSql("drop trigger t");
        EXPECT_BOOKS_BALANCED(baseline_);
    }
}

// The four deposits differ in amount so that each can be recognised in the result: 2 falls outside
// the period, 3 has another handler and 4 is on another account.
TEST_F(MoneyMovementTest, JournalOfOneAccountOverAPeriodAndHandler) {
    ASSERT_EQ(PostDeposit(move("现金", {}, 1)), "");
    CashMovement other = move("现金", {}, 2);
    other.date = "2024-06-01";
    ASSERT_EQ(PostDeposit(other), "");
    other = move("现金", {}, 3);
    other.handlerName = seed::kPurchaseHandlerName;
    ASSERT_EQ(PostDeposit(other), "");
    ASSERT_EQ(PostDeposit(move(kBank, {}, 4)), "");
    const auto amounts = [](const QString& handler) {
        OpenXjyhJournal("现金", "2024-05-01", "2024-05-31", handler);
        QStringList out;
        // The journal is read from the shared named query that OpenXjyhJournal has just filled, so
        // each call replaces the rows of the one before.
        QSqlQueryModel* m = F_DataModule->NamedQuery("Q_Xjyh2");
        for (int r = 0; r < m->rowCount(); ++r)
            out << MoneyText(m->record(r).value("xj_je").toDouble());
        return out;
    };
    // The all-employees entry lifts the handler filter only; the account and the period still drop
    // 4 and 2.
    EXPECT_EQ(amounts(kAllEmployees), QStringList({"1", "3"}));
    EXPECT_EQ(amounts(seed::kPurchaseHandlerName), QStringList({"3"}));
    // The journal of one account over a period is read through its index.
    const QStringList plan = queryPlan(XjyhJournalSql(false), {"现金", "2024-05-01", "2024-05-31"});
    // SQLite's plan names a column only where an index is searched by it; a full table scan would
    // not mention xj_kmmc.
    EXPECT_TRUE(plan.join('\n').contains("xj_kmmc")) << plan.join('\n').toStdString();
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
