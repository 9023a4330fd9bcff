// The statements of the purchase line dialogs: the picker's goods lists under their
// filters, the scratch list copied onto a receipt or a pending bill, the lines the
// price dialog writes, price proposals, history and quotes, and the line edits.

#include <QSqlQuery>
#include <QSqlRecord>

#include "cgjh_lines_logic.h"
#include "cgjh_logic.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "numbering.h"

using namespace jxc;

namespace {

// One result row of a goods list cut down to its code and a single number, so a test can compare
// the order of the list and its stock figures without reading every column.
struct Row {
    QString sn;
    double value = 0;  // the column asked for
};

// Runs a list statement and reads the code and the asked column by name, so the position of a
// column in the select does not matter. The rows stay in the order the statement gave them,
// because the callers check the sorting too. A null value comes out as 0. The query is finished
// once the rows are copied, so no open read is left on the tables for later statements.
QList<Row> rowsOf(const QString& sql, const Params& params, const char* valueColumn) {
    QList<Row> out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next())
        out.append({q.value(QStringLiteral("g_sn")).toString(),
                    q.value(QString::fromLatin1(valueColumn)).toDouble()});
    q.finish();
    return out;
}

// Keeps order and duplicates: a list that shows an item twice or sorts it wrongly fails the
// comparison with the expected codes.
QStringList codesOf(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << r.sn;
    return out;
}

// Adds two goods classes and a second warehouse to the account set, so that each picker filter has
// something to leave out. The helpers write rows straight into the tables, and the tests then call
// the logic functions on them.
class CgjhLinesTest : public test::AccountSetTest {
protected:
    // The base set-up has to come first, since the class and warehouse rows go into the account
    // set it opens. AddGoodsClass returns a cid, but goods refer to their class by sn, so the sn
    // is looked up and kept for addGoods.
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        fertiliser = GoodsClassByCid(AddGoodsClass(1, QStringLiteral("化肥"))).sn;
        seed = GoodsClassByCid(AddGoodsClass(1, QStringLiteral("种子"))).sn;
        ExecSql("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100002','二号库',0)");
    }
    void TearDown() override {
        // The operator name is a global; left filled it would be stamped on lines written by
        // whatever test runs next in this process.
        curAdminName.clear();
        AccountSetTest::TearDown();
    }
    // Inserts one item with fixed prices that differ where a test must tell them apart: g_jj 2,
    // g_scjj 4 and g_pjjj 5. The values in the list below are bound by position, so total goes to
    // g_kc, cgpl to g_cgpl and barred to g_jy; a new column needs its value at the matching place.
    void addGoods(const QString& sn, int cgpl, const QString& classSn, const QString& ghsSn,
                  double total = 0, bool barred = false) {
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_kc,g_scjj,"
            "g_cbj,g_cgpl,g_xspl,g_jy,g_pjjj,gc_sn,dw_name,ghs_sn) values "
            "(?,?,?,2,3,0,0,?,4,2,?,0,?,5,?,'袋',?)",
            {sn, QString(QStringLiteral("商品") + sn), sn, total, cgpl, barred ? 1 : 0, classSn,
             ghsSn});
    }
    // Writes only the warehouse row. The item's total in g_kc is not raised, so a test that wants
    // both to agree passes the same quantity to addGoods as its total.
    void addStock(const QString& sn, const QString& ckSn, double qty) {
        ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,2,0,?,?)",
                {qty, sn, ckSn});
    }
    QString fertiliser, seed;
};

// The four items differ in supplier, class, warehouse and purchase count. Without the warehouse
// filter the stock shown is the goods total: B has no warehouse row at all and still shows 7. With
// the filter only A is left, as C lies in the other warehouse. By frequency the order is B 9, A 5,
// C 1; D would lead with 20 if barred goods were not left out.
TEST_F(CgjhLinesTest, PickerListsFollowTheFilters) {
    addGoods("A", 5, fertiliser, "200001", 3);
    addGoods("B", 9, seed, "200002", 7);
    addGoods("C", 1, fertiliser, "200001", 4);
    addGoods("D", 20, fertiliser, "200001", 1, true);  // barred: never listed
    addStock("A", "100001", 3);
    addStock("C", "100002", 4);

    // One combination of filters with the codes and stock figures it must give, both in list
    // order.
    struct Case {
        bool warehouseOnly, supplierOnly, byFrequency;
        QString classSn;  // empty: "商品清单"
        QStringList codes;
        QList<double> stock;
    };
    const QList<Case> cases = {
        {false, false, true, {}, {"B", "A", "C"}, {7, 3, 4}},
        {true, false, true, {}, {"A"}, {3}},
        {false, true, true, {}, {"A", "C"}, {3, 4}},
        {true, true, true, {}, {"A"}, {3}},
        {false, false, false, {}, {"A", "B", "C"}, {3, 7, 4}},
        {false, false, true, fertiliser, {"A", "C"}, {3, 4}},
        {true, false, true, fertiliser, {"A"}, {3}},
        {false, true, true, seed, {}, {}},
    };
    for (const Case& c : cases) {
        // The warehouse and supplier codes are filled in for every case, also when their filter is
        // off. This shows that the flag switches the filter on and not the mere presence of a
        // code.
        PickerListOptions o;
        o.warehouseOnly = c.warehouseOnly;
        o.ckSn = "100001";
        o.supplierOnly = c.supplierOnly;
        o.ghsSn = "200001";
        o.byFrequency = c.byFrequency;
        Params p;
        // The builder writes the statement and fills p with the values for its placeholders, so
        // the two belong together and p must be fresh for each case. An empty class picks the list
        // of all goods.
        const QString sql =
            c.classSn.isEmpty() ? PickerGoodsSql(o, &p) : PickerClassGoodsSql(o, c.classSn, &p);
        const QList<Row> rows = rowsOf(sql, p, "kc_sl");
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(codesOf(rows), c.codes);
        QList<double> stock;
        for (const Row& r : rows) stock << r.value;
        EXPECT_EQ(stock, c.stock);
    }
}

// Of the 102 purchase rows, the discount row and Z must not show up. The discount row has to be
// dropped before the newest hundred are taken: 97 of B and 3 of A fill the hundred exactly. If it
// took a place, one row of B would fall out and its count would be 96.
TEST_F(CgjhLinesTest, RecentPurchasesGroupTheNewestHundredPurchaseRows) {
    addGoods("A", 0, fertiliser, "200001");
    addGoods("B", 0, fertiliser, "200001");
    addGoods("Z", 0, fertiliser, "200001");
    // Writes one movement row, with the item code doubling as its name and the amount worked out
    // from price and quantity. The flag decides whether it counts as a purchase.
    auto movement = [](const QString& flag, const QString& sn, double price, double qty,
                       const QString& date) {
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,gl_dj,gl_sl,"
            "gl_zje) values (?,'CJ',?,?,?,?,?,?)",
            {flag, date, sn, sn, price, qty, price * qty});
    };
    movement("cj", "Z", 1, 1, "2023-01-01");  // the oldest: pushed out by the hundred below
    for (int i = 0; i < 95; ++i) movement("cj", "B", 2, 1, "2024-01-01");
    movement("cj", "A", 3, 10, "2024-02-01");
    movement("cj", "A", 5, 2, "2024-03-05");
    movement("cj", "A", 4, 1, "2024-02-20");
    movement("cj", "00000000", -5, 0, "2024-03-05");  // the discount line is not goods
    movement("xs", "C", 9, 9, "2024-03-06");          // sales do not count
    movement("cj", "B", 2, 1, "2024-01-02");
    movement("cj", "B", 2, 1, "2024-01-02");

    QSqlQuery& q = OpenSelect(RecentPurchasesSql(true));
    QStringList codes;
    QList<int> counts;
    while (q.next()) {
        codes << q.value("g_sn").toString();
        counts << q.value("cgpl").toInt();
        // A has three rows with quantities 10, 2 and 1 and prices 3, 5 and 4. The grouped row
        // shows 10, 5 and the latest date, so the quantity is neither the sum 13 nor the 2 of the
        // latest purchase.
        if (q.value("g_sn").toString() == QLatin1String("A")) {
            EXPECT_DOUBLE_EQ(q.value("gl_sl").toDouble(), 10);
            EXPECT_DOUBLE_EQ(q.value("gl_dj").toDouble(), 5);
            EXPECT_EQ(q.value("gl_kdrq").toString(), QStringLiteral("2024-03-05"));
        }
    }
    q.finish();
    EXPECT_EQ(codes, (QStringList{"B", "A"}));
    EXPECT_EQ(counts, (QList<int>{97, 3}));
}

// The goods are picked as C, A, B so that sorting by code would show up as a wrong order. The
// return value is the number of lines copied.
TEST_F(CgjhLinesTest, ScratchGoesOntoTheReceiptInPickOrderAndIsEmptiedAfterwards) {
    addGoods("A", 0, fertiliser, "200001");
    addGoods("B", 0, fertiliser, "200001");
    addGoods("C", 0, fertiliser, "200001");
    AddScratchLine("C", 2.5, 4);
    AddScratchLine("A", 1, 3);
    // The id of the new scratch line is kept to edit it. After the edit its amount on the receipt
    // must be 12.25 x 2 = 24.5, not the 10 of the first entry, so the amount has to follow price
    // and quantity.
    const qint64 b = AddScratchLine("B", 10, 1);
    UpdateScratchLine(b, 12.25, 2);
    ExecSql("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values ('CJ-OTHER',1,1,1,'A')");

    EXPECT_EQ(ScratchToReceipt("CJ2401010001"), 3);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    QSqlQuery& q = OpenSelect(
        "select g_sn,jh_dj,jh_sl,jh_zje,a_name from jxc_jhsp where j_sn='CJ2401010001' order by "
        "id");
    QStringList lines;
    while (q.next())
        lines << QStringList{q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                             MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble()),
                             q.value(4).toString()}
                     .join("|");
    q.finish();
    EXPECT_EQ(lines, (QStringList{"C|2.5|4|10|张三", "A|1|3|3|张三", "B|12.25|2|24.5|张三"}));
}

// The bill already holds a line of A worth 6. The scratch line of A is added as a row of its own
// and not merged into it, and the older line keeps its empty operator. The payable is then the sum
// over all lines: 6 + 8 + 3 = 17.
TEST_F(CgjhLinesTest, ScratchGoesOntoThePendingBillWithItsPayable) {
    addGoods("A", 0, fertiliser, "200001");
    addGoods("B", 0, fertiliser, "200001");
    ExecSql(
        "insert into jxc_shdj (gl_djh,sh_yfje,sh_sfje,sh_flag,sh_djzt) values "
        "('CJ2401010005',6,0,'cj',0)");
    ExecSql(
        "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje) values "
        "('CJ2401010005','A',2,3,6,0,0)");
    AddScratchLine("B", 4, 2);
    AddScratchLine("A", 1.5, 2);

    EXPECT_EQ(ScratchToPending("CJ2401010005"), 2);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    QSqlQuery& q = OpenSelect(
        "select g_sn,sh_zje,sh_dzl,sh_zhje,a_name from jxc_shsp where "
        "gl_djh='CJ2401010005' order by id");
    QStringList lines;
    while (q.next())
        lines << QStringList{q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                             MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble()),
                             q.value(4).toString()}
                     .join("|");
    q.finish();
    EXPECT_EQ(lines, (QStringList{"A|6|0|0|", "B|8|0|0|张三", "A|3|0|0|张三"}));
    EXPECT_DOUBLE_EQ(
        GetFirstValue("select sh_yfje from jxc_shdj where gl_djh='CJ2401010005'").toDouble(), 17);
}

// Covers both copies. Each must undo its inserts and keep the scratch list when a statement fails,
// otherwise the user would lose the picked goods or find them on the bill twice after a second
// try.
TEST_F(CgjhLinesTest, AFailedCopyLeavesTheScratchListAndTheBillAsTheyWere) {
    addGoods("A", 0, fertiliser, "200001");
    AddScratchLine("A", 1, 1);
    AddScratchLine("A", 2, 2);
    // The pending header is missing its table: the payable cannot be recomputed after
    // the lines were inserted, so the insert must not stay.
    ExecSql("alter table jxc_shdj rename to jxc_shdj_gone");
    EXPECT_THROW(ScratchToPending("CJ2401010009"), DbError);
    EXPECT_EQ(count("jxc_shsp"), 0);
    EXPECT_EQ(count("jxc_tempspxf"), 2);

    // Here the insert itself has no table to go to, so the scratch list must not be emptied before
    // the copy has succeeded.
    ExecSql("alter table jxc_jhsp rename to jxc_jhsp_gone");
    EXPECT_THROW(ScratchToReceipt("CJ2401010009"), DbError);
    EXPECT_EQ(count("jxc_tempspxf"), 2);
}

// The checks return an empty text for a good entry and otherwise the message to show. Surrounding
// blanks, thousands commas and a leading yuan sign are accepted. Values are kept to four decimals,
// as 1,234.56789 becomes 1234.5679, so a quantity of 0.00001 counts as zero. A price of 0 is
// allowed, a quantity of 0 is not.
TEST_F(CgjhLinesTest, EntryChecksRefuseWhatIsNotAQuantityAboveZeroOrAPrice) {
    struct Case {
        QString text;
        QString refusal;
        double value;
    };
    const QList<Case> quantities = {
        {"3", {}, 3},
        {" 1,000.5 ", {}, 1000.5},
        {"0", "数量不能为0！", 0},
        {"0.00001", "数量不能为0！", 0},
        {"-2", "数量不能为负数！", 0},
        {"abc", "数量必须是数字！", 0},
        {"", "请输入数量！", 0},
    };
    for (const Case& c : quantities) {
        // Starts at a value no accepted entry gives, so a check that accepts the text without
        // filling in the number is caught. After a refusal the number is not looked at.
        double v = -1;
        EXPECT_EQ(CheckLineQuantity(c.text, &v), c.refusal) << c.text.toStdString();
        if (c.refusal.isEmpty()) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
    const QList<Case> prices = {
        {"￥12.50", {}, 12.5},          {"0", {}, 0},
        {"1,234.56789", {}, 1234.5679}, {"12元", "单价必须是数字！", 0},
        {" ", "请输入单价！", 0},
    };
    for (const Case& c : prices) {
        double v = -1;
        EXPECT_EQ(CheckLinePrice(c.text, &v), c.refusal) << c.text.toStdString();
        if (c.refusal.isEmpty()) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

// Mode 1 proposes g_scjj and mode 2 g_jj. Every other text tried here, the empty one included,
// falls back to g_pjjj, so an odd setting still yields a price.
TEST_F(CgjhLinesTest, ProposedPriceFollowsThePurchasePriceMode) {
    addGoods("A", 0, fertiliser, "200001");  // g_jj 2, g_scjj 4, g_pjjj 5
    const QList<std::pair<QString, double>> cases = {{"1", 4}, {"2", 2}, {"0", 5},
                                                     {"", 5},  {"3", 5}, {"False", 5}};
    for (const auto& [mode, price] : cases)
        EXPECT_DOUBLE_EQ(ProposedPurchasePrice("A", mode), price) << mode.toStdString();
}

// The history needs a header for each line and lists only the asked item, so the line of B and the
// line without a header are left out. The quotes come oldest first and only from the asked
// supplier.
TEST_F(CgjhLinesTest, HistoryListsPostedLinesNewestFirstAndQuotesOnlyTheSuppliers) {
    addGoods("A", 0, fertiliser, "200001");
    addGoods("B", 0, fertiliser, "200001");
    ExecSql("insert into jxc_jhd (j_sn,j_jhrq,j_qk) values ('CJ2401010001','2024-01-01',0)");
    ExecSql("insert into jxc_jhd (j_sn,j_jhrq,j_qk) values ('CJ2402010001','2024-02-01',0)");
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2401010001',2,5,10,'A')");
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2402010001',3,1,3,'A')");
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2402010001',9,1,9,'B')");
    // A line of a bill still being entered has no header: it is no purchase yet.
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2403010001',7,1,7,'A')");
    QSqlQuery& h = OpenSelect(PurchaseHistorySql(), {"A"});
    QStringList history;
    while (h.next()) history << h.value("j_jhrq").toString() + " " + h.value("j_sn").toString();
    h.finish();
    EXPECT_EQ(history, (QStringList{"2024-02-01 CJ2402010001", "2024-01-01 CJ2401010001"}));

    ExecSql("insert into jxc_user (u_sn,u_name) values ('100002','李四')");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn) values "
        "('A',2.2,'200001','2024-01-05','100002')");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn) values "
        "('A',9.9,'200002','2024-01-06','100002')");
    // No user has this code. The quote must still be listed, with an empty name, so the user may
    // not be a condition for the row to appear.
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn) values "
        "('A',2.1,'200001','2024-01-07','999999')");
    QSqlQuery& q = OpenSelect(GoodsQuotesSql(), {"A", "200001"});
    QStringList quotes;
    while (q.next())
        quotes << MoneyText(q.value("gb_bj").toDouble()) + " " + q.value("u_name").toString() +
                      " " + MoneyText(q.value("g_jj").toDouble());
    q.finish();
    EXPECT_EQ(quotes, (QStringList{"2.2 李四 2", "2.1  2"}));

    // With a supplier the newest quote is the one of 7 January, 2.1. Without one, all suppliers
    // compete, and 2.1 still wins over the 9.9 quoted a day earlier by the other supplier. An item
    // without quotes gives false.
    double price = 0;
    EXPECT_TRUE(NewestQuote("A", "200001", &price));
    EXPECT_DOUBLE_EQ(price, 2.1);
    EXPECT_TRUE(NewestQuote("A", QString(), &price));
    EXPECT_DOUBLE_EQ(price, 2.1);
    EXPECT_FALSE(NewestQuote("B", "200001", &price));
}

TEST_F(CgjhLinesTest, PriceDialogLinesGoUnderTheBillOrTheNextReceiptNumber) {
    addGoods("A", 0, fertiliser, "200001");
    // The amount 2.345 x 3 = 7.035 keeps its third decimal, so line amounts are not cut to two
    // places.
    const qint64 id = AddReceiptLine("CJ2401010003", "A", 2.345, 3);
    EXPECT_GT(id, 0);
    EXPECT_DOUBLE_EQ(GetFirstValue("select jh_zje from jxc_jhsp where id=?", {id}).toDouble(),
                     7.035);
    EXPECT_EQ(GetFirstValue("select a_name from jxc_jhsp where id=?", {id}),
              QStringLiteral("张三"));

    // The expected number is asked for before the line is added. No receipt header is written in
    // between, so the function must come to the same number.
    const QString expected = GetNextBillNo("jxc_jhd", "j_sn", "CJ");
    EXPECT_EQ(AddLineUnderNextReceiptNo("A", 4, 2), expected);
    EXPECT_EQ(count("jxc_jhsp", "j_sn=? and jh_zje=8", {expected}), 1);
}

// Edits and reads take the bill number together with the line id, and both must match. A line id
// that belongs to another bill is refused, so a stale id cannot change a foreign bill.
TEST_F(CgjhLinesTest, LineEditsChangeOnlyTheirOwnRow) {
    addGoods("A", 0, fertiliser, "200001");
    ExecSql("insert into jxc_shdj (gl_djh,sh_yfje,sh_flag,sh_djzt) values ('P1',9,'cj',0)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P1','A',2,3,6)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P1','A',1,3,3)");
    // The highest id belongs to the line inserted last, the one with amount 3.
    const qint64 second = GetFirstValue("select max(id) from jxc_shsp").toLongLong();
    EXPECT_FALSE(UpdatePendingLine("P2", second, 5, 5));
    EXPECT_TRUE(UpdatePendingLine("P1", second, 2.5, 4));
    EXPECT_EQ(ReadPendingLine("P1", second).price, 2.5);
    EXPECT_EQ(count("jxc_shsp", "sh_zje=6 and sh_sl=3"), 1);
    EXPECT_EQ(count("jxc_shsp", "sh_zje=10 and sh_sl=4"), 1);
    // The edit also renews the payable of the bill: 6 of the untouched line plus 2.5 x 4 = 10
    // gives 16, where the header held 9.
    EXPECT_DOUBLE_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh='P1'").toDouble(),
                     16);

    const qint64 line = AddReceiptLine("CJ1", "A", 1, 1);
    const qint64 other = AddReceiptLine("CJ2", "A", 1, 1);
    EXPECT_FALSE(UpdateWorkingLine("CJ1", other, 3, 3));
    EXPECT_TRUE(UpdateWorkingLine("CJ1", line, 3, 2));
    const EditedLine l = ReadWorkingLine("CJ1", line);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(l.qty, 2);
    EXPECT_EQ(count("jxc_jhsp", "id=? and jh_zje=6", {line}), 1);
    EXPECT_EQ(count("jxc_jhsp", "id=? and jh_zje=1", {other}), 1);
    EXPECT_FALSE(ReadWorkingLine("CJ2", line).found);
}

}  // namespace
