// The stock query's statements: values over all warehouses and in one, the filters, the
// search by supplier and quantity, and the period sums of the movement tab.

#include "kccx_logic.h"

#include "inventory_fixture.h"
#include "kccx2_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, preset purchase price 5
using seed::kGoodsB;  // 磷肥, preset purchase price 8
using seed::kWarehouse;

const QStringList kStockColumns = {"g_sn", "kcsl", "xssl", "cbjj", "kczje", "xszje"};

class StockQueryTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        addStock(kGoodsA, kWarehouse, 5, 10, 1);  // 5 at 10 and 5 at 20: 15.00 / 150.00
        addStock(kGoodsA, kBranch, 5, 20, 2);
        addStock(kGoodsB, kWarehouse, 3, 9);  // total 0: falls back to g_jj 8
        addStock(kGoodsB, kBranch, -3, 9);
        addGoods("C1", "负库存", "FKC", "01", false, 6);
        addStock("C1", kWarehouse, -2, 4);  // total -2: g_jj 6, value -12
        addGoods("D1", "四位均价", "SWJJ", "0101", false);
        addStock("D1", kBranch, 2, 12.3456);  // stored average kept as it is
        addGoods("E1", "禁用商品", "JYSP", "02", true);
        addStock("E1", kWarehouse, 1, 1);
        addGoods("F1", "未入库", "WRK", "01", false);  // never moved: never listed
    }

    QStringList stock(const StockFilter& f) {
        Params p;
        const QString sql = StockQuerySql(f, &p);
        return rows(sql, p, kStockColumns);
    }
};

TEST_F(StockQueryTest, ValuesOverAllWarehousesAndInOne) {
    // g_sj is 7 for A, 11 for B, 10 for the goods added here.
    EXPECT_EQ(stock({}), (QStringList{"10000001|10|3|15|150|70", "10000002|0|0|8|0|0",
                                      "C1|-2|0|6|-12|-20", "D1|2|0|12.35|24.7|20"}));
    StockFilter one;
    one.warehouse = kBranch;
    // In one warehouse the stored average is used as it is and values the stock.
    EXPECT_EQ(stock(one), (QStringList{"10000001|5|2|20|100|35", "10000002|-3|0|9|-27|-33",
                                       "D1|2|0|12.3456|24.6912|20"}));
}

TEST_F(StockQueryTest, Filters) {
    struct Case {
        const char* name;
        StockFilter filter;
        QStringList goods;
    } cases[] = {
        {"zero stock hidden, negative kept", {"", "", "", true, false}, {"10000001", "C1", "D1"}},
        {"disabled shown", {"", "", "", false, true}, {"10000001", "10000002", "C1", "D1", "E1"}},
        {"class with subclasses", {"", "01", "", false, false}, {"C1", "D1"}},
        {"subclass only", {"", "0101", "", false, false}, {"D1"}},
        {"short code part", {"", "", " jj ", false, false}, {"D1"}},
        {"name part", {"", "", "库存", false, false}, {"C1"}},
        {"code part in one warehouse",
         {kWarehouse, "", "0000", false, false},
         {"10000001", "10000002"}},
        {"a typed % is text, not a wildcard", {"", "", "%", false, false}, {}},
    };
    for (const Case& c : cases) {
        QStringList goods;
        for (const QString& row : stock(c.filter)) goods << row.section('|', 0, 0);
        EXPECT_EQ(goods, c.goods) << c.name;
    }
}

TEST_F(StockQueryTest, SearchBySupplierAndQuantity) {
    ExecSql("update jxc_goods set ghs_sn='100002' where g_sn in ('10000001','E1','D1')");
    ExecSql("update jxc_goods set ghs_sn=null where g_sn='C1'");
    const auto search = [&](StockSearch s) {
        Params p;
        const QString sql = StockSearchSql(s, &p);
        return rows(sql, p, kStockColumns);
    };
    // Disabled goods and zero stock are listed; a total of 0 averages to 0.
    EXPECT_EQ(search({"-1", "100002", ">=", 1}),
              (QStringList{"10000001|10|3|15|150|70", "D1|2|0|12.35|24.7|20", "E1|1|0|1|1|10"}));
    // Goods without a supplier code are not listed even without a supplier.
    EXPECT_EQ(search({"-1", "", "", 0}),
              (QStringList{"10000001|10|3|15|150|70", "10000002|0|0|0|0|0", "D1|2|0|12.35|24.7|20",
                           "E1|1|0|1|1|10"}));
    // One warehouse: that row's stock, averaged the same way; an unknown operator is none.
    EXPECT_EQ(
        search({kBranch, "", "<", 0}),
        (QStringList{"10000001|5|2|20|100|35", "10000002|-3|0|9|-27|-33", "D1|2|0|12.35|24.7|20"}));
    EXPECT_EQ(search({kBranch, "", "<>", 5}),
              (QStringList{"10000002|-3|0|9|-27|-33", "D1|2|0|12.35|24.7|20"}));
}

TEST_F(StockQueryTest, QuantityList) {
    const auto list = [&](StockFilter f) {
        Params p;
        const QString sql = QuantityListSql(f, &p);
        return rows(sql, p, {"g_sn", "kcsl"});
    };
    EXPECT_EQ(list({}), (QStringList{"10000001|10", "10000002|0", "C1|-2", "D1|2"}));
    EXPECT_EQ(list({kWarehouse, "", "", true, true}),
              (QStringList{"10000001|5", "10000002|3", "C1|-2", "E1|1"}));
    EXPECT_EQ(list({kBranch, "", "", true, false}),
              (QStringList{"10000001|5", "10000002|-3", "D1|2"}));
}

TEST_F(StockQueryTest, FirstGoodsBelowItsMinimum) {
    EXPECT_EQ(FirstAlertGoods(), QStringLiteral("C1"));  // -2 below its minimum 0
    ExecSql("update jxc_goods set g_zdkc=-5 where g_sn='C1'");
    EXPECT_EQ(FirstAlertGoods(), QString());
    ExecSql("update jxc_goods set g_zdkc=5 where g_sn in ('F1','D1')");
    EXPECT_EQ(FirstAlertGoods(), QStringLiteral("D1"));  // the lower id
}

// Tab 2: one grouped sum per line table; goods without movements show zeros.
TEST_F(InventoryTest, MovementSumsOfAPeriod) {
    const auto bill = [](const QString& header, const QString& lines, const QString& key,
                         const QString& date, const QString& qty, const QString& amount,
                         const QString& no, const QString& day, const QString& goods, double q,
                         double a) {
        ExecSql(QStringLiteral("insert into %1 (%2,%3,ck_sn) values (?,?,'100001')")
                    .arg(header, key, date),
                {no, day});
        ExecSql(QStringLiteral("insert into %1 (%2,g_sn,%3,%4) values (?,?,?,?)")
                    .arg(lines, key, qty, amount),
                {no, goods, q, a});
    };
    bill("jxc_jhd", "jxc_jhsp", "j_sn", "j_jhrq", "jh_sl", "jh_zje", "CJ1", "2024-03-01", kGoodsA,
         10, 50);
    bill("jxc_jhd", "jxc_jhsp", "j_sn", "j_jhrq", "jh_sl", "jh_zje", "CJ2", "2024-02-29", kGoodsA,
         7, 35);
    bill("jxc_thd", "jxc_thsp", "gl_djh", "th_thrq", "th_sl", "th_zje", "CT1", "2024-03-02",
         kGoodsA, 2, 10);
    bill("jxc_lsxsd", "jxc_lsxssp", "gl_djh", "ls_xsrq", "ls_sl", "ls_zje", "XS1", "2024-03-31",
         kGoodsA, 4, 28);
    bill("jxc_lsxsd", "jxc_lsxssp", "gl_djh", "ls_xsrq", "ls_sl", "ls_zje", "XS2", "2024-03-10",
         kGoodsA, 1, 7);
    bill("jxc_xsthd", "jxc_xsthsp", "gl_djh", "th_xsrq", "th_sl", "th_zje", "XT1", "2024-03-11",
         kGoodsA, 1, 7);
    bill("jxc_lsxsd", "jxc_lsxssp", "gl_djh", "ls_xsrq", "ls_sl", "ls_zje", "XS3", "2024-04-01",
         kGoodsB, 3, 33);
    Params p;
    const QString sql = MovementSummarySql("2024-03-01", "2024-03-31", "", &p);
    const QStringList cols = {"g_sn", "jhsl", "jhje",   "thsl",   "thje",  "zjhsl", "zjhje",
                              "xssl", "xsje", "xsthsl", "xsthje", "zxssl", "zxsje"};
    EXPECT_EQ(rows(sql, p, cols), (QStringList{"10000001|10|50|2|10|8|40|5|35|1|7|4|28",
                                               "10000002|0|0|0|0|0|0|0|0|0|0|0|0"}));
    Params p2;
    const QString byText = MovementSummarySql("2024-04-01", "2024-04-30", "LF", &p2);
    EXPECT_EQ(rows(byText, p2, {"g_sn", "xssl"}), QStringList{"10000002|3"});
    // Every line table is read through its header's date index, not scanned.
    const QString plans = plan(sql, p).join('\n');
    for (const char* index : {"ix_jxc_jhd_j_jhrq_j_sn", "ix_jxc_thd_th_thrq_gl_djh",
                              "ix_jxc_lsxsd_ls_xsrq_gl_djh_ls_yfje_ls_yhje_ls_sfje",
                              "ix_jxc_xsthd_th_xsrq_gl_djh_th_yfje_th_sfje"})
        EXPECT_TRUE(plans.contains(QLatin1String(index))) << index << "\n" << plans.toStdString();
}

}  // namespace
