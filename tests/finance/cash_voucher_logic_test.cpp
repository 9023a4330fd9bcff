// The receipt and payment voucher: the digit cells through the shared cell helper, and
// what each of the five callers hands in (title, fymc, fkfs, amount, names, note).

#include "cash_voucher_logic.h"

#include <gtest/gtest.h>

#include "capitals.h"
#include "fixture.h"
#include "globals.h"
#include "seeds.h"
#include "voucher_cells.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Checks the map of named strings that CashVoucherVariables builds from a voucher: the amount as a
// row of digit cells, the amount in capitals under sf, and the title, names and note. The first
// test runs a shared table of amounts and needs no database. The second compares six vouchers,
// four built directly from arguments and two read back from rows saved in jxc_yyfy, and sets the
// company and administrator globals before building them.
TEST(CashVoucherCells, AmountsTable) {
    for (const VoucherCellCase& c : VoucherCellCases()) {
        const QMap<QString, QString> vars =
            CashVoucherVariables({true, "x", "y", c.amount, "", "", ""});
        EXPECT_EQ(VoucherCellRow(vars), QString::fromUtf8(c.row)) << c.amount;
        // Compares with AmountToCapitals for the same amount, so this covers the hand-over of the
        // value and not the wording of the capitals.
        EXPECT_EQ(vars.value("sf"), AmountToCapitals(c.amount)) << c.amount;
    }
    // A negative amount keeps its sign in capitals as a leading 负.
    EXPECT_TRUE(CashVoucherVariables({true, "", "", -12.3, "", "", ""})
                    .value("sf")
                    .startsWith(QStringLiteral("负")));
}

class CashVoucherTest : public AccountSetTest {};

TEST_F(CashVoucherTest, EachCallersTitleNameAndAccount) {
    seed::SeedPostingMasterData(seed::kSalesHandlerName);
    companyShortName = QStringLiteral("农资店");
    // Differs from the 王五 stored in the saved rows, so the aname column shows whether the current
    // administrator or the recorded one was used.
    curAdminName = QStringLiteral("admin");
    // The expense is stored as -20.5 and is expected in the cells as 2050, without a sign. The
    // rows hold only the number 100002 for the handler, which the voucher has to turn into 李四.
    ExecSql(
        "insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) values "
        "('2024-05-06','房租',-20.5,'100002','五月','王五','费用'),"
        "('2024-05-06','利息',7,'100002','','王五','收入')");
    CashVoucher expense, income;
    // Ids 1 and 2 follow the order of the inserted rows and hold only if the table was empty
    // before.
    ASSERT_TRUE(SavedEntryVoucher(1, &expense));
    ASSERT_TRUE(SavedEntryVoucher(2, &income));
    CashVoucher none;
    EXPECT_FALSE(SavedEntryVoucher(99, &none));

    const struct {
        const char* caller;
        CashVoucher voucher;
        // Each amountCells text has twelve places, with the amount in hundredths at the right and
        // dots for empty cells: 100 gives ￥10000 after six dots, while 0.5 gives 50 after ten dots
        // and no ￥.
        QString title, fymc, fkfs, uname, aname, pnote, amountCells;
    } cases[] = {
        {"deposit", DepositVoucher("工行帐号", 100, "李四", " 还款 "), "农资店收款单",
         "工行帐号(进款)", "工行帐号", "李四", "admin", "还款", "......￥10000"},
        {"withdrawal", WithdrawalVoucher("现金", 0.5, "李四", ""), "农资店付款单", "现金(出款)",
         "现金", "李四", "admin", "", "..........50"},
        {"expense", FeeEntryVoucher(false, "房租", "现金", 20, "李四", "五月"), "农资店付款单",
         "房租", "现金", "李四", "admin", "五月", ".......￥2000"},
        {"income", FeeEntryVoucher(true, "利息", "工行帐号", 7, "李四", ""), "农资店收款单", "利息",
         "工行帐号", "李四", "admin", "", "........￥700"},
        {"saved expense", expense, "农资店付款单", "房租", "", "李四", "王五", "五月",
         ".......￥2050"},
        {"saved income", income, "农资店收款单", "利息", "", "李四", "王五", "", "........￥700"},
    };
    // For a deposit or withdrawal fymc is the account name plus a suffix and fkfs the bare name,
    // while saved entries leave fkfs empty. The deposit's note also loses its surrounding blanks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        const QMap<QString, QString> v = CashVoucherVariables(c.voucher);
        EXPECT_EQ(v.value("bTitle"), c.title);
        EXPECT_EQ(v.value("fymc"), c.fymc);
        EXPECT_EQ(v.value("fkfs"), c.fkfs);
        EXPECT_EQ(v.value("uname"), c.uname);
        EXPECT_EQ(v.value("aname"), c.aname);
        EXPECT_EQ(v.value("pnote"), c.pnote);
        EXPECT_EQ(VoucherCellRow(v), c.amountCells);
    }
}

}  // namespace
