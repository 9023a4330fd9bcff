// The statements of the sales and exchange line dialogs: the pickers' goods lists, the
// stock a picked row hands on and whether it may be sold, price proposals, the questions
// before a line is taken, the scratch list copied onto a sale, a pending bill or an
// exchange, and the line edits.

#include <QSqlQuery>

#include "datamodule.h"
#include "dberror.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "spxs_lines_logic.h"

using namespace jxc;

namespace {

// Checks the SQL and arithmetic behind the line dialogs on a test account, with no window open.
// The list builders return a statement and fill its Params; codes runs the pair, appends to stock
// without clearing it, and finishes the query before other statements run. Sale lines are gathered
// in jxc_tempspxf, from where a copy moves them to jxc_lsxssp or jxc_shsp and empties the scratch
// table, or they are written and edited directly by bill number and row id.
QStringList codes(const QString& sql, const Params& params, QList<double>* stock = nullptr) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) {
        out << q.value(QStringLiteral("g_sn")).toString();
        if (stock) stock->append(q.value(QStringLiteral("kc_sl")).toDouble());
    }
    q.finish();
    return out;
}

// Provides two goods classes and a signed-in operator; the tests add their own goods, stock and
// sales through the helpers.
class SpxsLinesTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        // AddGoodsClass returns an id, but goods refer to their class by its sn, so the class is
        // read back to get it.
        fertiliser = GoodsClassByCid(AddGoodsClass(1, QStringLiteral("化肥"))).sn;
        seed = GoodsClassByCid(AddGoodsClass(1, QStringLiteral("种子"))).sn;
    }
    void TearDown() override {
        curAdminName.clear();
        AccountSetTest::TearDown();
    }
    // Preset purchase price 2, sale price 3.
    void addGoods(const QString& sn, int xspl, const QString& classSn, double total = 0,
                  bool barred = false, int cgpl = 0) {
        // The values are bound in column order, so cgpl goes before xspl although the parameters
        // come the other way round. g_scjj is 4 and g_pjjj is 5, so a price taken from either
        // cannot pass for the preset 2 or 3.
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_kc,g_scjj,"
            "g_cbj,g_cgpl,g_xspl,g_jy,g_pjjj,gc_sn,dw_name) values "
            "(?,?,?,2,3,0,0,?,4,2,?,?,?,5,?,'袋')",
            {sn, QString(QStringLiteral("商品") + sn), sn, total, cgpl, xspl, barred ? 1 : 0,
             classSn});
    }
    // Writes the warehouse row only. g_kc on the goods row keeps the total given to addGoods, so a
    // test can let the two differ.
    void addStock(const QString& sn, const QString& ckSn, double qty, double cost = 2) {
        ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)",
                {qty, cost, sn, ckSn});
    }
    // Writes a bill with one line of quantity 1 and factor 1, so its amounts equal the price. The
    // date is the same on all bills and cannot tell which sale is newer.
    void addSale(const QString& billNo, const QString& khSn, const QString& sn, double price) {
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
            "(?,?,'100001','2024-05-06',0)",
            {billNo, khSn});
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
            "(?,?,?,1,?,1,?)",
            {billNo, sn, price, price, price});
    }
    QString fertiliser, seed;
};

TEST_F(SpxsLinesTest, PickerListsFollowWarehouseAndSalesFrequency) {
    addGoods("A", 5, fertiliser, 3);
    addGoods("B", 9, seed, 7);
    // C has 4 in total but 0.5 in warehouse 100001, which shows where a listed stock figure was
    // read.
    addGoods("C", 1, fertiliser, 4);
    // With the highest sales count, D would head the lists if the bar were not applied.
    addGoods("D", 20, fertiliser, 1, true);  // barred: never listed
    addStock("A", "100001", 3);
    addStock("C", "100001", 0.5);
    addStock("B", "100002", 7);
    addStock("D", "100001", 1);

    QList<double> stock;
    Params p;
    // Limited to the warehouse and sorted by sales count: A with 5 comes before C with 1, and B is
    // left out because its stock row is in 100002.
    QString sql = SalesPickerGoodsSql({true, "100001", true}, &p);
    EXPECT_EQ(codes(sql, p, &stock), (QStringList{"A", "C"}));
    EXPECT_EQ(stock, (QList<double>{3, 0.5}));

    // Params and stock are reused, so both are emptied first; otherwise the earlier results would
    // still be in stock.
    p.clear();
    stock.clear();
    sql = SalesPickerGoodsSql({false, "100001", true}, &p);
    EXPECT_EQ(codes(sql, p, &stock), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(stock, (QList<double>{7, 3, 4}));  // the goods' totals

    p.clear();
    // Without sorting by frequency the goods come in code order, where B no longer leads with its
    // count of 9.
    sql = SalesPickerGoodsSql({false, "100001", false}, &p);
    EXPECT_EQ(codes(sql, p), (QStringList{"A", "B", "C"}));

    p.clear();
    // The class narrows the warehouse list further; both goods with stock there are fertiliser, so
    // the result equals the first list.
    sql = SalesPickerClassGoodsSql({true, "100001", true}, fertiliser, &p);
    EXPECT_EQ(codes(sql, p), (QStringList{"A", "C"}));
}

TEST_F(SpxsLinesTest, RecentGoodsAreThoseOfTheMovementRowsWithAStockRowThere) {
    // The purchase counts 9, 1, 5 and the sales counts 1, 8, 5 rank A and B in opposite ways, so a
    // mix-up of the two counters shows.
    addGoods("A", 1, fertiliser, 3, false, 9);
    addGoods("B", 8, fertiliser, 7, false, 1);
    addGoods("C", 5, fertiliser, 7, false, 5);
    addStock("A", "100001", 3);
    addStock("B", "100001", 7);
    // C has no stock row in the warehouse.
    for (const auto& [sn, flag] : {std::pair{"A", "cj"},
                                   {"B", "cj"},
                                   {"C", "cj"},
                                   {"B", "xs"},
                                   {"A", "xs"},
                                   {"00000000", "xs"}})
        ExecSql("insert into jxc_goodslist (g_sn,gl_flag,gl_kdrq) values (?,?,'2024-05-06')",
                {QString::fromLatin1(sn), QString::fromLatin1(flag)});
    Params p;
    // False selects the "cj" movements. C has one and its count of 5 would put it between A and B,
    // but without a stock row it drops out.
    QString sql = RecentGoodsSql(false, "100001", &p);
    EXPECT_EQ(codes(sql, p), (QStringList{"A", "B"}));  // by purchase count
    p.clear();
    // True selects the "xs" movements. The row for 00000000 has no goods row and yields no entry.
    sql = RecentGoodsSql(true, "100001", &p);
    EXPECT_EQ(codes(sql, p), (QStringList{"B", "A"}));  // by sales count
}

TEST_F(SpxsLinesTest, TakenBackGoodsAreThoseTheCustomerBoughtWithAStockRow) {
    addGoods("A", 1, fertiliser);
    addGoods("B", 5, fertiliser);
    addGoods("C", 3, fertiliser);
    addStock("A", "100001", 2);
    // A quantity of 0 still lets B be taken back: the stock row has to exist, not hold anything.
    addStock("B", "100001", 0);
    addSale("XS1", "K1", "A", 3);
    addSale("XS2", "K1", "B", 3);
    addSale("XS3", "K1", "B", 3);  // bought twice, listed once
    addSale("XS4", "K1", "C", 3);  // no stock row in the warehouse
    addSale("XS5", "K2", "A", 3);
    Params p;
    // B comes before A, in line with their sales counts of 5 and 1, and the second purchase of B
    // adds no second entry.
    EXPECT_EQ(codes(CustomerBoughtGoodsSql("K1", "100001", &p), p), (QStringList{"B", "A"}));
    p.clear();
    EXPECT_TRUE(codes(CustomerBoughtGoodsSql("K9", "100001", &p), p).isEmpty());
}

TEST_F(SpxsLinesTest, PickedStockRoundsHalfToEvenAndDecidesWhetherItMaySell) {
    // A half goes to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2.
    // Rounding half up would turn 0.5 into 1.
    const struct {
        double stock, picked;
    } rounding[] = {{0.4, 0}, {0.5, 0}, {0.6, 1}, {1.5, 2}, {2.5, 2}, {-0.6, -1}};
    for (const auto& c : rounding) EXPECT_EQ(PickedStock(c.stock), c.picked) << c.stock;

    // Stock above zero may be sold whatever the settings. At zero or below, the sale needs
    // allowZero as "1" or "True" and cost method "0" together.
    const struct {
        double stock;
        const char *allowZero, *costMethod;
        bool may;
    } cases[] = {
        {1, "0", "1", true},      {0, "0", "0", false},
        {0, "False", "0", false}, {0, "1", "0", true},
        {0, "True", "0", true},   {0, "1", "1", false},
        {-2, "1", "0", true},     {PickedStock(0.6), "0", "0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaySellStock(c.stock, c.allowZero, c.costMethod), c.may)
            << c.stock << " " << c.allowZero << " " << c.costMethod;
}

TEST_F(SpxsLinesTest, PriceProposalFollowsSalePriceMode) {
    addGoods("A", 0, fertiliser);
    addGoods("B", 0, fertiliser);
    addSale("XS1", "K1", "A", 4.5);
    addSale("XS2", "K2", "A", 5.25);  // the newest sale, another customer
    const double quote = 6;
    // Mode "0" takes the quote if one is given, else the preset 3. Mode "1" tries the last sale
    // price first, whoever bought, and falls back to the same two for goods not yet sold.
    EXPECT_DOUBLE_EQ(ProposeSalePrice("A", "0"), 3);
    EXPECT_DOUBLE_EQ(ProposeSalePrice("A", "1"), 5.25);
    EXPECT_DOUBLE_EQ(ProposeSalePrice("A", "0", &quote), 6);
    EXPECT_DOUBLE_EQ(ProposeSalePrice("A", "1", &quote), 5.25);  // replaces the quote too
    EXPECT_DOUBLE_EQ(ProposeSalePrice("B", "1"), 3);             // never sold
    EXPECT_DOUBLE_EQ(ProposeSalePrice("B", "1", &quote), 6);
}

TEST_F(SpxsLinesTest, WarningsCompareWithPurchasePriceCostAndStock) {
    addGoods("A", 0, fertiliser);     // g_jj 2
    addStock("A", "100001", 5, 2.5);  // average cost above the purchase price
    EXPECT_DOUBLE_EQ(SaleCost("A", "100001"), 2.5);
    EXPECT_DOUBLE_EQ(SaleCost("A", "100002"), 2);  // no stock row there: g_jj
    EXPECT_DOUBLE_EQ(SaleCost("A", QString()), 2);

    // Price times factor is compared, and equality counts as below for both the purchase price and
    // the cost. Stock is short only when the quantity exceeds it, so 5 out of 5 passes and 6 does
    // not.
    const struct {
        double price, factor, qty, cost, stock;
        bool purchase, cost_, stockShort;
    } cases[] = {
        {3, 1, 1, 2.5, 5, false, false, false},
        {2, 1, 1, 2, 5, true, true, false},       // equal to the purchase price asks
        {2.4, 1, 1, 2.5, 5, false, true, false},  // between g_jj and the warehouse cost
        {3, 0.6, 1, 2.5, 5, true, true, false},   // 1.8 after the discount
        {3, 1, 6, 2.5, 5, false, false, true},
        {3, 1, 5, 2.5, 5, false, false, false},
    };
    for (const auto& c : cases) {
        // The cost and stock are handed in, while the purchase price of 2 is found through the
        // goods code.
        const SaleWarnings w = CheckSaleWarnings("A", c.price, c.factor, c.qty, c.cost, c.stock);
        EXPECT_EQ(w.belowPurchasePrice, c.purchase) << c.price << "x" << c.factor;
        EXPECT_EQ(w.belowCost, c.cost_) << c.price << "x" << c.factor;
        EXPECT_EQ(w.stockShort, c.stockShort) << c.qty;
    }
}

TEST_F(SpxsLinesTest, DiscountFactorMustBeANumberAboveZero) {
    double f = 0;
    // 0.00001 is refused although it is positive, so the check does not accept every number above
    // zero.
    for (const char* bad : {"0", "-0.5", "abc", "", "0.00001"})
        EXPECT_EQ(CheckDiscountFactor(QString::fromLatin1(bad), &f), kBadFactor) << bad;
    // An empty message means accepted; the blanks around the number are tolerated, and the value
    // arrives through the pointer.
    EXPECT_TRUE(CheckDiscountFactor(" 0.8 ", &f).isEmpty());
    EXPECT_DOUBLE_EQ(f, 0.8);
}

TEST_F(SpxsLinesTest, ScratchGoesOntoTheSaleWithDiscountInOrder) {
    addGoods("A", 0, fertiliser);
    addGoods("B", 0, fertiliser);
    const qint64 a = AddSalesScratchLine("A", 10, 0.8, 3);
    AddSalesScratchLine("B", 5, 1, 2);
    // The edit is made in the scratch list, so the sale must receive the factor 0.9 and not the
    // 0.8 first entered.
    UpdateSalesScratchLine(a, 10, 0.9, 3);
    ASSERT_EQ(ScratchToSalesLines("XS2405060001"), 2);
    // The copy empties the scratch list; anything left would go onto the next bill as well.
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    QSqlQuery& q = OpenSelect(
        "select g_sn,ls_dj,ls_sl,ls_dzl,ls_zje,ls_zhje,a_name from jxc_lsxssp where gl_djh=? "
        "order by id",
        {QStringLiteral("XS2405060001")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "A");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 3);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.9);
    // Both amount columns hold the discounted figure, 10 x 0.9 x 3 = 27, not the 30 before
    // discount.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 27);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 27);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("张三"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "B");
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 10);
    EXPECT_FALSE(q.next());
    q.finish();
}

TEST_F(SpxsLinesTest, ScratchGoesOntoAPendingBillOrBackAsTakenBackLines) {
    addGoods("A", 0, fertiliser);
    AddSalesScratchLine("A", 10, 0.5, 4);
    // The amounts are 10 x 0.5 x 4 = 20. SQLite writes a real number with a decimal part when
    // joining text, hence "20.0".
    ASSERT_EQ(ScratchToPendingSalesLines("XS9"), 1);
    EXPECT_EQ(GetFirstValue("select sh_zje||'/'||sh_zhje||'/'||sh_dzl from jxc_shsp where "
                            "gl_djh='XS9'"),
              "20.0/20.0/0.5");

    AddSalesScratchLine("A", 10, 1, 3);
    // A count of 1 also shows that the line copied to XS9 is no longer in the scratch list.
    ASSERT_EQ(ScratchToReturnedLines("XS8"), 1);
    EXPECT_EQ(GetFirstValue("select ls_sl||'/'||ls_zje||'/'||ls_zhje from jxc_lsxssp where "
                            "gl_djh='XS8'"),
              "-3.0/-30.0/-30.0");
    const qint64 id = GetFirstValue("select id from jxc_lsxssp where gl_djh='XS8'").toLongLong();
    // The caller passes a positive quantity of 2 and the update stores -2 and -20, so a taken-back
    // line keeps its sign through edits.
    ASSERT_TRUE(UpdateReturnedLine("XS8", id, 10, 2));
    EXPECT_EQ(GetFirstValue("select ls_sl||'/'||ls_zje||'/'||ls_zhje from jxc_lsxssp where "
                            "gl_djh='XS8'"),
              "-2.0/-20.0/-20.0");
    EXPECT_FALSE(UpdateReturnedLine("XS7", id, 10, 2));  // not a line of that bill
}

TEST_F(SpxsLinesTest, AFailedCopyLeavesTheScratchListAndWritesNothing) {
    addGoods("A", 0, fertiliser);
    AddSalesScratchLine("A", 10, 1, 1);
    // The trigger makes SQLite refuse the insert, so the copy fails before the scratch list may be
    // emptied.
    ExecSql(
        "create trigger no_lines before insert on jxc_lsxssp begin "
        "select raise(abort,'refused'); end");
    EXPECT_THROW(ScratchToSalesLines("XS1"), DbError);
    // Copying and emptying succeed or fail together: after the error the entered line is still
    // there to be tried again.
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
}

TEST_F(SpxsLinesTest, LineEditsWriteDiscountedAmounts) {
    addGoods("A", 0, fertiliser);
    const qint64 id = AddSalesLine("XS1", "A", 10, 1, 2);
    SalesLine line = ReadSalesWorkingLine("XS1", id);
    ASSERT_TRUE(line.found);
    EXPECT_DOUBLE_EQ(line.factor, 1);
    // The new price, factor and quantity replace the old ones and the amounts are worked out
    // afresh: 12 x 0.75 x 2 = 18.
    ASSERT_TRUE(UpdateSalesWorkingLine("XS1", id, 12, 0.75, 2));
    EXPECT_EQ(
        GetFirstValue("select ls_zje||'/'||ls_zhje||'/'||ls_dzl from jxc_lsxssp where id=?", {id}),
        "18.0/18.0/0.75");
    // The id exists but belongs to XS1; the bill number has to match too, or nothing is changed or
    // found.
    EXPECT_FALSE(UpdateSalesWorkingLine("XS2", id, 12, 0.75, 2));
    EXPECT_FALSE(ReadSalesWorkingLine("XS2", id).found);

    ExecSql(
        "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje) values "
        "('XS5','A',3,1,3,1,3)");
    const qint64 pid = GetFirstValue("select id from jxc_shsp").toLongLong();
    // Pending lines follow the same rule in their own table: 4 x 0.5 x 3 = 6 in both amount
    // columns.
    ASSERT_TRUE(UpdatePendingSalesLine("XS5", pid, 4, 0.5, 3));
    EXPECT_EQ(GetFirstValue("select sh_zje||'/'||sh_zhje||'/'||sh_dzl from jxc_shsp"),
              "6.0/6.0/0.5");
}

TEST_F(SpxsLinesTest, LineUnderNextNumberDrawsAnXsNumber) {
    addGoods("A", 0, fertiliser);
    const QString no = AddSalesLineUnderNextNo("A", 3, 1, 2);
    EXPECT_TRUE(no.startsWith("XS")) << no.toStdString();
    // The returned number has to be the one the line was stored under, and exactly one line may
    // carry it.
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {no}), 1);
}

}  // namespace
