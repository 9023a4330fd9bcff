// Expense and income types with the summary by type and the entries of a type, over a
// fixture with a stock bill's cost-difference row, a deleted type, both kinds, an entry
// outside the period and one whose handler is gone; then the fixed-asset register.

#include <gtest/gtest.h>

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <functional>

#include "books.h"
#include "fixture.h"
#include "fyjsr_logic.h"
#include "gdzc_logic.h"
#include "helpers.h"
#include "named_query_rows.h"
#include "seeds.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Reads whatever the named query holds at that moment, so the matching Open call has to come
// first; a row comes back as its fields joined by "|".
QStringList modelRows(const QString& name, const QStringList& fields) {
    return test::namedQueryRows(name, fields);
}

// Types go in through AddFeeType, entries straight into the table by SQL, which lets the fixture
// hold rows such as one with an unknown handler. Expenses carry a negative amount, income a
// positive one.
class FeeTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        // The first argument picks the kind: false for an expense type (fy_fx 0), true for an
        // income type.
        ASSERT_EQ(AddFeeType(false, "房租", "月租").storedName, "房租");
        ASSERT_EQ(AddFeeType(true, "利息", "").storedName, "利息");
        ASSERT_EQ(AddFeeType(false, "运费", "").storedName, "运费");
        const auto entry = [](const char* day, const char* type, double je, const char* usn,
                              const char* kind) {
            ExecSql(
                "insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) "
                "values (?,?,?,?,'','admin',?)",
                {QString(day), QString(type), je, QString(usn), QString(kind)});
        };
        entry("2024-05-02", "房租", -20, "100002", "费用");
        entry("2024-05-03", "利息", 7, "100002", "收入");
        entry("2024-05-04", "房租", -5, "100002", "费用");
        entry("2024-05-05", "运费", -3, "100002", "费用");
        entry("2024-05-06", "报损单BS240506010001成本差额", -9, "100002", "费用");
        entry("2024-04-30", "房租", -100, "100002", "费用");
        entry("2024-05-07", "房租", -1, "999999", "费用");  // handler no longer an employee
        // Deleted after its entry was written, so the -3 of 2024-05-05 stays in jxc_yyfy without a
        // type row. Two types remain, the count the name test starts from.
        DeleteFeeType(GetFirstValue("select id from jxc_fylx where fy_lx='运费'").toInt());
    }
};

// For 房租 the summary gives -20 - 5 - 1 = -26: the -100 of 2024-04-30 is before the period, while
// the entry of the missing handler 999999 counts. The cost-difference row and the deleted type
// have no type row and do not appear.
TEST_F(FeeTest, SummaryByTypeAndEntriesOfAType) {
    const QStringList fields{"fy_lx", "zje", "fy_sc", "fy_note"};
    const struct {
        QString kind;
        QStringList rows;
    } cases[] = {
        {kFeeKindAll, {"房租|-26|费用|月租", "利息|7|收入|"}},
        {kFeeKindExpense, {"房租|-26|费用|月租"}},
        {kFeeKindIncome, {"利息|7|收入|"}},
    };
    for (const auto& c : cases) {
        OpenFeeSummary("2024-05-01", "2024-05-31", c.kind);
        EXPECT_EQ(modelRows("Q_Fysr1", fields), c.rows) << c.kind.toStdString();
    }
    // A name borne by two type rows (older data) is still counted once.
    ExecSql("insert into jxc_fylx (fy_lx,fy_fx,fy_note) values ('利息',1,'重复')");
    // Joining the entry to both type rows would double it to 14; the expected sum stays 7.
    OpenFeeSummary("2024-05-01", "2024-05-31", kFeeKindIncome);
    EXPECT_EQ(modelRows("Q_Fysr1", fields), QStringList{"利息|7|收入|"});

    const QStringList entryFields{"fy_rq", "fy_je", "u_name"};
    // "-1" asks for no particular handler. The entry of 999999 is still not listed, so these rows
    // add up to -25 against -26 in the summary.
    OpenFeeEntries("2024-05-01", "2024-05-31", "房租", "-1");
    EXPECT_EQ(modelRows("Q_Fysr2", entryFields),
              QStringList({"2024-05-02|-20|李四", "2024-05-04|-5|李四"}));
    OpenFeeEntries("2024-05-01", "2024-05-31", "房租", "100002");
    EXPECT_EQ(modelRows("Q_Fysr2", entryFields).size(), 2);
    OpenFeeEntries("2024-05-01", "2024-05-31", "房租", "100009");
    EXPECT_TRUE(modelRows("Q_Fysr2", entryFields).isEmpty());
    // The deleted type's entry stays where it was.
    OpenFeeEntries("2024-05-01", "2024-05-31", "运费", "-1");
    EXPECT_EQ(modelRows("Q_Fysr2", entryFields), QStringList{"2024-05-05|-3|李四"});
    // An empty summary looks for an empty type: nothing.
    OpenFeeEntries("2024-05-01", "2024-05-31", "", "-1");
    EXPECT_TRUE(modelRows("Q_Fysr2", entryFields).isEmpty());
}

TEST_F(FeeTest, TypeNamesAreUniqueOverBothKinds) {
    // The blanks are trimmed before the comparison, and an income type collides with an expense
    // type of the same name.
    EXPECT_EQ(AddFeeType(true, " 房租 ", "").refusal, "该类型名称已经存在！");
    EXPECT_EQ(AddFeeType(false, "利息", "").refusal, "该类型名称已经存在！");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_fylx"), "2");
    const FeeTypeResult added = AddFeeType(false, " 水电'费 ", " 备(注) ");
    EXPECT_EQ(added.refusal, "");
    // The typed half-width apostrophe is stored as a full-width one, and so are the brackets of
    // the note. The row is therefore looked up by storedName, not by the text passed in.
    EXPECT_EQ(added.storedName, "水电‘费");
    EXPECT_EQ(rowOf("select fy_lx,fy_fx,fy_note from jxc_fylx where fy_lx=?", {added.storedName}),
              QStringList({"水电‘费", "0", "备（注）"}));
    // A blank name adds nothing and refuses nothing.
    EXPECT_EQ(AddFeeType(false, "   ", "").storedName, "");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_fylx"), "3");
    OpenFeeTypes(false);
    EXPECT_EQ(modelRows("Q_Fylx", {"fy_lx"}), QStringList({"房租", "水电‘费"}));
}

class AssetTest : public AccountSetTest {
protected:
    // The note has blanks around it on purpose: the stored rows are expected to show it trimmed.
    static AssetMovement move(double amount, const QString& handler = QStringLiteral("李四")) {
        return {QStringLiteral("2024-05-06"), amount, handler, QStringLiteral(" 车 "), {}};
    }
    // The coalesce gives 0 instead of null when there are no movements.
    static QString sumOfMovements() {
        return GetFirstValue("select coalesce(sum(zc_je),0) from jxc_zcmx");
    }
    static QStringList totals() { return rowOf("select zc_qcje,zc_ljje from jxc_gdzc"); }
};

TEST_F(AssetTest, OpeningOnceIncreaseDecreaseAndLabels) {
    EXPECT_EQ(AssetOpeningRefusal(), "");
    // The refused amount leaves nothing behind, or the opening of 1000 that follows would be
    // refused as a second one.
    EXPECT_EQ(PostAssetOpening("2024-05-01", -1), "期初金额不能小于0！");
    EXPECT_EQ(PostAssetOpening("2024-05-01", 1000), "");
    EXPECT_EQ(totals(), QStringList({"1000", "1000"}));
    const QString refused = "固定资产已经存在资产增加或减少或期初资产，不能再期初建账！";
    EXPECT_EQ(AssetOpeningRefusal(), refused);
    EXPECT_EQ(PostAssetOpening("2024-05-01", 5), refused);

    // Run in order: each row's total follows the rows before it.
    const struct {
        const char* what;
        // Kept as a function so that the posting happens in the loop, in table order, and not
        // while the table is being built.
        std::function<QString()> post;
        QString refusal;
        QString total;
    } cases[] = {
        {"increase", [] { return PostAssetIncrease(move(500.5)); }, "", "1500.5"},
        {"decrease below zero", [] { return PostAssetDecrease(move(2000)); }, "", "-499.5"},
        {"decrease of 0", [] { return PostAssetDecrease(move(0)); }, "金额必须填写！", "-499.5"},
        {"negative increase", [] { return PostAssetIncrease(move(-3)); }, "金额必须大于0！",
         "-499.5"},
        {"no handler", [] { return PostAssetIncrease(move(3, "")); }, "请选择经办人！", "-499.5"},
    };
    // 1000 + 500.5 = 1500.5, then 1500.5 - 2000 = -499.5: a decrease may take the total below
    // zero. The refused cases repeat -499.5 because they must change nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.post(), c.refusal);
        EXPECT_EQ(totals(), QStringList({"1000", c.total}));
        // The stored total and the sum of the movements must agree after each step; the opening is
        // itself a movement, so it is in both.
        EXPECT_EQ(sumOfMovements(), c.total);
    }
    // Three rows for six accepted or refused postings: refusals write none. A decrease is passed
    // as a positive amount and stored as a negative one.
    EXPECT_EQ(rowsOf("select * from jxc_zcmx order by id", {},
                     {"zc_rq", "zc_je", "zc_lx", "zc_note", "u_name"}),
              QStringList({"2024-05-01|1000|期初资产||", "2024-05-06|500.5|资产增加|车|李四",
                           "2024-05-06|-2000|资产减少|车|李四"}));
    const AssetTotals t = ReadAssetTotals();
    EXPECT_EQ(AssetTotalLabel(t.total), "固定资产总额：-499.5元");
    EXPECT_EQ(AssetOpeningLabel(t.opening), "期初金额：1000元");

    // The kind filter and the period of the list.
    OpenAssetMovements("2024-05-06", "2024-05-31", kAssetDecrease);
    EXPECT_EQ(modelRows("Q_Gdzc", {"zc_lx", "zc_je"}), QStringList{"资产减少|-2000"});
    // An empty kind lists both kinds; the opening is left out by its date, 2024-05-01, not by its
    // kind.
    OpenAssetMovements("2024-05-02", "2024-05-31", {});
    EXPECT_EQ(modelRows("Q_Gdzc", {"zc_lx"}), QStringList({"资产增加", "资产减少"}));
}

TEST_F(AssetTest, MissingTotalsRowIsMadeAgainFromTheMovements) {
    ASSERT_EQ(PostAssetOpening("2024-05-01", 0), "");  // 0 is an opening amount
    ASSERT_EQ(PostAssetIncrease(move(80)), "");
    // Just the totals row goes; the movements of 0 and 80 stay, and the next posting has to
    // rebuild from them.
    ExecSql("delete from jxc_gdzc");
    EXPECT_FALSE(ReadAssetTotals().exists);
    ASSERT_EQ(PostAssetDecrease(move(30)), "");
    // 0 + 80 - 30 = 50. Starting again from an empty row would give -30, and counting the new
    // movement twice would give 20.
    EXPECT_EQ(totals(), QStringList({"0", "50"}));
    EXPECT_EQ(sumOfMovements(), "50");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_gdzc"), "1");
}

}  // namespace
