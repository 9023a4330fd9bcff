// The stock alerts, the purchase and return reference lists and the correction of an
// average cost.

#include <QDate>

#include "inventory_fixture.h"
#include "kcbj_logic.h"
#include "kccx_jth_logic.h"
#include "spjjxg_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kGoodsB;
using seed::kSupplier;
using seed::kSupplierName;
using seed::kWarehouse;

// Runs the list statements and the small writes behind the stock alert, reference list and average
// cost pages, and compares what is read back as '|' joined text. Each fixture lays its goods down
// in SetUp and has a list() helper that builds, runs and formats one statement, so a test writes
// through the function under test and then reads through the list. The reference list keeps one
// entry for a goods item on each list, and the tests follow that entry through adding, repeating,
// changing and deleting. Most tests finish by checking that the books still balance.
class AlertTest : public InventoryTest {
protected:
    // The last argument of addGoods is the minimum, as the g_zdkc column of the expected rows
    // shows: 5 for L3 and E5, 0 for N0 and Z0.
    void SetUp() override {
        InventoryTest::SetUp();
        addGoods("L3", "低于下限", "DYXX", QVariant(), false, 5, 5);
        addStock("L3", kWarehouse, 3, 1);  // 3 < 5: listed
        addGoods("E5", "等于下限", "DYXX2", QVariant(), true, 5, 5);
        addStock("E5", kBranch, 5, 1);  // 5 = 5: not listed
        addGoods("N0", "负数", "FS", QVariant(), false, 5, 0);
        addStock("N0", kWarehouse, -1, 1);  // minimum 0: only a negative total lists
        // A total of 0 is not below a minimum of 0, so Z0 stays off the list for all warehouses
        // but appears in that of its own.
        addGoods("Z0", "零", "LING", QVariant(), false, 5, 0);
        addStock("Z0", kWarehouse, 0, 1);
    }

    // The warehouse "-1" asks for the totals over all warehouses; a null text leaves the search
    // open.
    QStringList list(const QString& warehouse, const QString& text = QString()) {
        Params p;
        const QString sql = AlertGoodsSql(warehouse, text, &p);
        return rows(sql, p, {"g_sn", "kc", "g_zdkc"});
    }
};

TEST_F(AlertTest, AllWarehousesBelowTheMinimumOneWarehouseEveryStockRow) {
    EXPECT_EQ(list("-1"), (QStringList{"N0|-1|0", "L3|3|5"}));
    // The lower case text finds the code DYXX. E5's code DYXX2 begins the same way, but its total
    // of 5 is not below 5.
    EXPECT_EQ(list("-1", "dyxx"), QStringList{"L3|3|5"});
    // One warehouse: every item stocked there, lowest first, whatever its minimum.
    EXPECT_EQ(list(kWarehouse), (QStringList{"N0|-1|0", "Z0|0|0", "L3|3|5"}));
    EXPECT_EQ(list(kBranch), QStringList{"E5|5|5"});  // disabled goods are listed too
}

TEST_F(AlertTest, MinimumStoredAsEntered) {
    // Zero and a negative minimum are stored unchanged, not clamped or refused, and the stock of 3
    // must not move with them.
    for (int minimum : {7, 0, -3}) {
        SetMinimumStock("L3", minimum);
        const GoodsInfo info = ReadGoodsInfo("L3");
        EXPECT_TRUE(info.found);
        EXPECT_EQ(info.minimum, minimum);
        EXPECT_DOUBLE_EQ(info.stock, 3);
    }
    EXPECT_FALSE(ReadGoodsInfo("nothing").found);
    EXPECT_BOOKS_BALANCED();
}

class ReferenceListTest : public InventoryTest {
protected:
    // A gets a real supplier and B a code that matches none, so the tests see both the filled and
    // the empty supplier name.
    void SetUp() override {
        InventoryTest::SetUp();
        ExecSql("update jxc_goods set ghs_sn=? where g_sn=?", {kSupplier, kGoodsA});
        ExecSql("update jxc_goods set ghs_sn='999999' where g_sn=?", {kGoodsB});  // no such row
    }
    // The flag picks the purchase or the return list.
    QStringList list(const QString& flag) {
        return rows(ReferenceListSql(), {flag}, {"g_sn", "jt_sl", "ghs_name", "jt_rq", "g_name"});
    }
};

TEST_F(ReferenceListTest, AddChangeOnRepeatAndGoodsWithoutSupplier) {
    const QDate first(2024, 3, 1), later(2024, 3, 9);
    EXPECT_TRUE(AddToReferenceList(kGoodsA, kPurchaseList, 1, first));
    EXPECT_TRUE(AddToReferenceList(kGoodsB, kPurchaseList, 4, first));
    EXPECT_EQ(list(kPurchaseList),
              (QStringList{"10000001|1|甲供货商|2024-03-01|尿素", "10000002|4||2024-03-01|磷肥"}));
    // Adding it again changes the quantity of its one entry; date and supplier stay.
    ExecSql("update jxc_ghsxx set ghs_name='改名' where ghs_sn=?", {kSupplier});
    // The repeated call also reports success. The supplier was renamed just before, yet the entry
    // shows the old name, so the name is a copy taken when the entry was made.
    EXPECT_TRUE(AddToReferenceList(kGoodsA, kPurchaseList, 6, later));
    // Quantity 0 is kept as a value; it does not remove the entry.
    ChangeReferenceQuantity(kGoodsB, kPurchaseList, 0);
    EXPECT_EQ(list(kPurchaseList),
              (QStringList{"10000001|6|甲供货商|2024-03-01|尿素", "10000002|0||2024-03-01|磷肥"}));
    // The same item on the return list is an entry of its own.
    EXPECT_FALSE(OnReferenceList(kGoodsA, kReturnList));
    // A new entry takes the supplier name of the moment, here the changed one, and its own date of
    // 9 March.
    EXPECT_TRUE(AddToReferenceList(kGoodsA, kReturnList, 2, later));
    EXPECT_EQ(list(kReturnList), QStringList{"10000001|2|改名|2024-03-09|尿素"});
    EXPECT_DOUBLE_EQ(ReferenceQuantity(kGoodsA, kPurchaseList), 6);
    EXPECT_DOUBLE_EQ(ReferenceQuantity(kGoodsA, kReturnList), 2);
    // A goods item that does not exist writes nothing.
    EXPECT_FALSE(AddToReferenceList("nothing", kPurchaseList, 1, later));
    EXPECT_FALSE(AddToReferenceList(QString(), kPurchaseList, 1, later));
    // The three entries are A and B on the purchase list and A on the return list; the two refused
    // calls added none.
    EXPECT_EQ(count("jxc_ckjth"), 3);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ReferenceListTest, ReadsGoodsWithoutSupplierAndDeletesOneEntry) {
    const GoodsInfo b = ReadGoodsInfo(kGoodsB);
    // An unknown supplier code must not hide the goods item: it is found, with an empty supplier
    // name.
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.name, "磷肥");
    EXPECT_EQ(b.supplierName, QString());
    EXPECT_EQ(ReadGoodsInfo(kGoodsA).supplierName, kSupplierName);
    AddToReferenceList(kGoodsA, kPurchaseList, 1, QDate(2024, 3, 1));
    AddToReferenceList(kGoodsA, kReturnList, 1, QDate(2024, 3, 1));
    // The return list holds a single entry here, so its flag is enough to fetch the id. Deleting
    // by id has to leave the purchase entry of the same item in place.
    const qint64 id = GetFirstValue("select id from jxc_ckjth where jt_flag='t'").toLongLong();
    DeleteReferenceEntry(id);
    EXPECT_EQ(list(kReturnList), QStringList{});
    EXPECT_EQ(list(kPurchaseList).size(), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ReferenceListTest, FinderSearches) {
    ExecSql("update jxc_goods set gc_sn='0101' where g_sn=?", {kGoodsA});
    ExecSql("update jxc_goods set gc_sn='02', g_zdkc=5 where g_sn=?", {kGoodsB});
    // The last argument is the sales quantity kept on the stock row, 7 for A and 2 for B, chosen
    // to differ from what the bills below add up to.
    addStock(kGoodsA, kWarehouse, 10, 5, 7);
    addStock(kGoodsB, kWarehouse, 1, 8, 2);
    // Sales 4 of A and 1 of B in March, a customer return of 1 A; B's return nets it to 0.
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,ls_xsrq) values ('XS1','2024-03-05'),('XS2','2024-04-01')");
    ExecSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS1',?,4),('XS1',?,1),('XS2',?,9)",
            {kGoodsA, kGoodsB, kGoodsA});
    ExecSql("insert into jxc_xsthd (gl_djh,th_xsrq) values ('XT1','2024-03-31')");
    ExecSql("insert into jxc_xsthsp (gl_djh,g_sn,th_sl) values ('XT1',?,1),('XT1',?,1)",
            {kGoodsA, kGoodsB});
    // One parameter list serves all the searches, so the test relies on each builder replacing
    // what the previous one left there.
    Params p;
    const QStringList cols = {"g_sn", "xssl", "g_kc", "gc_name"};
    // No class code means all classes, and the final 0 sets no stock limit, as A is listed with
    // 10. Its sales are 4 - 1 = 3; the April sale lies outside the period.
    QString sql = ConditionSearchSql(QString(), "2024-03-01", "2024-03-31", 0, 0, &p);
    EXPECT_EQ(rows(sql, p, cols), QStringList{"10000001|3|10|"});
    // Class 01 takes in A's longer code 0101. With April included, the net sales are 4 + 9 - 1 =
    // 12.
    sql = ConditionSearchSql("01", "2024-03-01", "2024-04-30", 100, 11, &p);
    EXPECT_EQ(rows(sql, p, cols), QStringList{"10000001|12|10|"});  // stock 10 below 11
    sql = ConditionSearchSql("02", "2024-03-01", "2024-04-30", 0, 100, &p);
    EXPECT_EQ(rows(sql, p, cols), QStringList{});  // no net sales: not listed
    // This search shows the quantity from the stock row, 2 for B, where the condition search nets
    // B's bills to 0.
    sql = GoodsSearchSql("lf", false, &p);
    EXPECT_EQ(rows(sql, p, cols), QStringList{"10000002|2|1|"});
    sql = GoodsSearchSql("ns", true, &p);  // only the goods below their minimum, text ignored
    EXPECT_EQ(rows(sql, p, cols), QStringList{"10000002|2|1|"});
    sql = SupplierSearchSql("JGH", &p);  // B's supplier code names no supplier
    EXPECT_EQ(rows(sql, p, cols), QStringList{"10000001|7|10|"});
    // The statement and parameters from above are run again: once A's supplier code names no
    // supplier, the search finds nothing.
    ExecSql("update jxc_goods set ghs_sn='999999' where g_sn=?", {kGoodsA});
    EXPECT_EQ(rows(sql, p, cols), QStringList{});
}

TEST_F(InventoryTest, AverageCorrectionChangesThatRowOnly) {
    addStock(kGoodsA, kWarehouse, 4, 5, 1);
    addStock(kGoodsA, kBranch, 2, 6);
    ExecSql("insert into jxc_kcjs (js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje) values "
            "('2024-03',?,4,20,4,20)",
            {kWarehouse});
    // The baseline has to be taken before the corrections, because the balance check at the end is
    // measured against it.
    const BooksBaseline baseline = BooksBaseline::Take();
    const auto before = dumpDatabase();
    // An empty string means success; a refusal returns its message.
    EXPECT_EQ(SetStockAverageCost(kGoodsA, kWarehouse, 12.34), QString());
    auto after = dumpDatabase();
    EXPECT_EQ(rows("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where ck_sn=? and g_sn=?",
                   {kWarehouse, kGoodsA}, {"kc_sl", "kc_cbj", "kc_xssl"}),
              QStringList{"4|12.34|1"});
    // The stock table is taken out of both dumps as the one that may differ; its rows are compared
    // directly instead.
    after.remove("jxc_kcsp");
    auto unchanged = before;
    unchanged.remove("jxc_kcsp");
    EXPECT_EQ(after, unchanged);  // goods, month rows and the log keep their values
    EXPECT_EQ(rows("select kc_cbj from jxc_kcsp where ck_sn=?", {kBranch}, {"kc_cbj"}),
              QStringList{"6"});
    // 0 is written; a negative average is refused and writes nothing.
    EXPECT_EQ(SetStockAverageCost(kGoodsA, kWarehouse, 0), QString());
    EXPECT_EQ(SetStockAverageCost(kGoodsA, kWarehouse, -0.01), kNegativeAverageRefused);
    // NaN needs a case of its own, since a test for less than zero is false for it.
    EXPECT_FALSE(SetStockAverageCost(kGoodsA, kWarehouse, qQNaN()).isEmpty());
    // The average is still the 0 written before the two refused calls, so neither of them touched
    // the row.
    EXPECT_EQ(
        GetFirstValue("select kc_cbj from jxc_kcsp where ck_sn=? and g_sn=?", {kWarehouse, kGoodsA})
            .toDouble(),
        0.0);
    Params p;
    // This depends on the average having been set to 0 above, which is what brings the row into
    // the list.
    const QString zero = AverageCostListSql("ns", kWarehouse, true, &p);
    EXPECT_EQ(rows(zero, p, {"g_sn", "ck_name", "kc_sl"}), QStringList{"10000001|主仓库|4"});
    EXPECT_BOOKS_BALANCED(baseline);
}

}  // namespace
