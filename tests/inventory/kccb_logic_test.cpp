// The monthly stock cost report's statement: month texts, inclusive ranges, one warehouse
// or all warehouses summed, rounding.

#include "kccb_logic.h"

#include "inventory_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kWarehouse;

// Seeds monthly cost rows for two warehouses and compares each report with expected text, one
// string per result row with the columns joined by "|".
class KccbTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        const char* sql =
            "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,"
            "js_xslr,js_xscb) values (?,?,?,?,?,?,?,?,?,?)";
        // Only 2026-01 has rows for both warehouses, so it alone shows summing. Its third decimals
        // tell the order of rounding: js_xsje 20.004 + 10.003 = 30.007 gives 30.01, while rounding
        // each row first would give 30.
        const QVariantList rows[] = {
            {"2025-12", kWarehouse, 1, 1, 1, 1, 1, 1, 1, 1},
            {"2026-01", kWarehouse, 10.5, 40.126, 2, 20.004, 3, 30.556, 4.444, 15.1234},
            {"2026-01", kBranch, 5, 20.001, 1, 10.003, 1, 9.444, 2.222, 7.5},
            {"2026-03", kWarehouse, 8, 32, 0, 0, 0, 0, 0, 0},
            {"2026-10", kBranch, 2, 8, 0, 0, 0, 0, 0, 0},
            {"2026-12", kWarehouse, 3, 12, 0, 0, 0, 0, 0, 0},
        };
        for (const QVariantList& r : rows) ExecSql(QString::fromLatin1(sql), r);
    }
    // The column order here fixes the order of the fields in every expected string.
    static QStringList report(const KccbRange& r) {
        Params p;
        return rows(
            KccbSql(r, &p), p,
            {"js_rq", "ckname", "sl", "zje", "xssl", "xsje", "cgsl", "cgje", "xslr", "xscb"});
    }
};

TEST_F(KccbTest, MonthTexts) {
    EXPECT_EQ(KccbMonth(2026, "1"), "2026-01");
    EXPECT_EQ(KccbMonth(2026, "01"), "2026-01");
    EXPECT_EQ(KccbMonth(2026, "12"), "2026-12");
    EXPECT_EQ(KccbPrintMonth(2026, "3"), "2026年 03月");
    // "1" and "01" give one range: "2026-1" would sort after "2026-03" and drop October.
    KccbRange a{KccbMonth(2026, "1"), KccbMonth(2026, "12"), "-1", {}};
    KccbRange b{KccbMonth(2026, "01"), KccbMonth(2026, "12"), "-1", {}};
    EXPECT_EQ(report(a), report(b));
    // Months 01, 03, 10 and 12 remain: the two 2026-01 rows merge into one, and 2025-12 lies
    // before the range.
    EXPECT_EQ(report(a).size(), 4);
}

TEST_F(KccbTest, AllWarehousesSummedNewestFirstBothEndsIncluded) {
    EXPECT_EQ(report({"2026-01", "2026-10", "-1", {}}),
              (QStringList{"2026-10|所有仓库|2|8|0|0|0|0|0|0", "2026-03|所有仓库|8|32|0|0|0|0|0|0",
                           "2026-01|所有仓库|15.5|60.13|3|30.01|4|40|6.67|22.6234"}));
    // A range whose first month lies after its last gives nothing; a month without rows
    // is not filled in.
    EXPECT_TRUE(report({"2026-04", "2026-02", "-1", {}}).isEmpty());
    // These ends are in order, but the stored months jump from 2026-03 to 2026-10.
    EXPECT_TRUE(report({"2026-04", "2026-09", "-1", {}}).isEmpty());
}

TEST_F(KccbTest, OneWarehouseRoundsMoneyOnly) {
    // The range crosses a year end, which text order handles because the year comes first.
    // Quantity 10.5 and js_xscb 15.1234 come back unrounded, while 40.126 becomes 40.13.
    EXPECT_EQ(report({"2025-12", "2026-03", kWarehouse, "主仓库"}),
              (QStringList{"2026-03|主仓库|8|32|0|0|0|0|0|0",
                           "2026-01|主仓库|10.5|40.13|2|20|3|30.56|4.44|15.1234",
                           "2025-12|主仓库|1|1|1|1|1|1|1|1"}));
    // Equal first and last months select that single month.
    EXPECT_EQ(report({"2026-01", "2026-01", kBranch, kBranchName}),
              QStringList{"2026-01|分仓库|5|20|1|10|1|9.44|2.22|7.5"});
}

}  // namespace
