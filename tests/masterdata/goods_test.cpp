/*
 * Follows goods items through checking, saving, listing, changing and deleting, and covers the
 * barcode rule, copied names and named prices. The Check functions return a message, empty when
 * the input is acceptable, and the Save functions then write. Saving an item with opening stock
 * also writes the stock row and the month's settlement figures, which is why several tests end by
 * checking that the books balance. Tests set up unusual states with direct SQL that passes by
 * those checks.
 */
#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "numbering.h"
#include "spxxgl_logic.h"

using namespace jxc;

namespace {

// Gives the tests one goods class, 化肥, created anew for each test. Its key and its code are kept
// because a goods row stores both.
class GoodsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The argument is the class above the new one; a test below passes cid here to get a class
        // under 化肥.
        cid = AddGoodsClass(1);
        RenameGoodsClass(cid, QStringLiteral("化肥"));
        gcSn = GoodsClassByCid(cid).sn;
    }
    // A complete input that passes CheckNewGoods as long as name and code are free. The tests then
    // change only the fields they are about; prices and opening quantity keep the defaults of
    // GoodsInput.
    GoodsInput input(const QString& sn, const QString& name) const {
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = cid;
        in.classSn = gcSn;
        in.sn = sn;
        in.name = name;
        in.unit = QStringLiteral("袋");
        in.warehouseSn = QStringLiteral("100001");
        return in;
    }
    QString cell(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    qint64 cid = 0;
    QString gcSn;
};

TEST_F(GoodsTest, NewGoodsWithAutomaticCodeBarcodeAndOpeningStock) {
    GoodsInput in = input(GetNextGoodsSn(QString::number(cid)), QStringLiteral(" 尿素 "));
    EXPECT_EQ(in.sn, QStringLiteral("20000001"));
    in.barcode = QStringLiteral(" 690123 ");
    in.purchasePrice = 2;
    in.salePrice = 3.5;
    in.openingQty = 5;
    in.minStock = 4;
    in.spec = QStringLiteral("50kg");
    in.maker = QStringLiteral(" 厂 ");
    ASSERT_EQ(CheckNewGoods(in), QString());
    // There is opening stock, but its price is 2, so no question about a zero cost is due.
    EXPECT_FALSE(NeedsZeroCostQuestion(in));
    // Stock held before the opening stock must be counted by the snapshot only once.
    ExecSql(
        QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values "
                       "(3,1,0,'X','100001')"));
    // That stock row belongs to no goods item.
    const test::BooksBaseline seeded = test::BooksBaseline::Take();
    // The month is passed in, so the figures land in 2024-05 whatever today's date is. That month
    // has no settlement rows yet: the save has to bring in the 3 units already held as well as its
    // own 5.
    SaveNewGoods(in, QStringLiteral("2024-05"));

    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select g_name,g_jm,g_jj,g_scjj,g_cbj,g_pjjj,g_sj,g_kc,g_sptm,g_zdkc,g_jy,g_tjsp,"
            "g_cgpl,g_xspl,ghs_sn,gc_cid,gc_sn,dw_name,gg_name,g_sccs from jxc_goods where g_sn=?"),
        {in.sn});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("尿素"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("NS"));
    // Columns 2 to 5, g_jj, g_scjj, g_cbj and g_pjjj, all start from the purchase price of a new
    // item.
    for (int i = 2; i <= 5; ++i) EXPECT_DOUBLE_EQ(q.value(i).toDouble(), 2.0) << i;
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 5.0);
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("690123"));
    EXPECT_EQ(q.value(9).toInt(), 4);
    // Columns 10 to 13, g_jy, g_tjsp, g_cgpl and g_xspl, must be 0 and not just unset by the
    // input. But a null would also read as 0 here, since toInt gives 0 for it.
    for (int i = 10; i <= 13; ++i) EXPECT_EQ(q.value(i).toInt(), 0) << i;
    EXPECT_EQ(q.value(14).toString(), QStringLiteral("100001"));
    EXPECT_EQ(q.value(15).toLongLong(), cid);
    EXPECT_EQ(q.value(16).toString(), gcSn);
    EXPECT_EQ(q.value(17).toString(), QStringLiteral("袋"));
    EXPECT_EQ(q.value(18).toString(), QStringLiteral("50kg"));
    EXPECT_EQ(q.value(19).toString(), QStringLiteral("厂"));
    // Ends the read before further statements run, so that no open cursor is left on the tables.
    q.finish();

    EXPECT_EQ(count("jxc_kcsp", "g_sn=? and kc_sl=5 and kc_cbj=2 and kc_xssl=0 and ck_sn='100001'",
                    {in.sn}),
              1);
    EXPECT_EQ(count("jxc_goodslist"), 0);  // opening stock is not a movement
    EXPECT_EQ(cell("select js_sl from jxc_kcjs where js_rq='2024-05' and ck_sn='100001'"),
              QStringLiteral("8"));  // 3 held before + 5
    EXPECT_EQ(cell("select js_zje from jxc_kcjs where js_rq='2024-05' and ck_sn='100001'"),
              QStringLiteral("13"));  // 3 x 1 + 5 x 2
    // Opening stock counts as a purchase of the month, 5 units for 5 x 2 = 10. The 3 units held
    // before are in the stock figures only.
    EXPECT_EQ(cell("select js_cgsl from jxc_kcjs where js_rq='2024-05' and ck_sn='100001'"),
              QStringLiteral("5"));
    EXPECT_EQ(cell("select js_cgje from jxc_kcjs where js_rq='2024-05' and ck_sn='100001'"),
              QStringLiteral("10"));
    EXPECT_EQ(count("jxc_goodstmp", "g_sn=?", {in.sn}), 1);

    // The next automatic code of the class follows the one just used.
    EXPECT_EQ(GetNextGoodsSn(QString::number(cid)), QStringLiteral("20000002"));
    // The baseline was taken after the stray stock row went in and before the save, so the check
    // concerns what the save did and not the seeded row.
    EXPECT_BOOKS_BALANCED(seeded);
}

TEST_F(GoodsTest, ZeroOpeningQuantityWritesNoStockAndNoFigures) {
    GoodsInput in = input(QStringLiteral("G1"), QStringLiteral("磷肥"));
    // No such warehouse was added. With an opening quantity of zero the code has no effect: the
    // goods row is written and neither stock nor settlement follows.
    in.warehouseSn = QStringLiteral("nowhere");
    SaveNewGoods(in, QStringLiteral("2024-05"));
    EXPECT_EQ(count("jxc_goods", "g_sn='G1'"), 1);
    EXPECT_EQ(count("jxc_kcsp"), 0);
    EXPECT_EQ(count("jxc_kcjs"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(GoodsTest, ZeroCostQuestionOnlyWithStockAtPriceZero) {
    struct Case {
        double price;
        double qty;
        bool asks;
    };
    // The last case shows that the price is not compared with exact zero: 0.00001 with one unit in
    // stock still asks. Without stock a zero price is no matter for a question.
    for (const Case& c :
         {Case{0, 5, true}, Case{0, 0, false}, Case{1, 5, false}, Case{0.00001, 1, true}}) {
        GoodsInput in = input("G", "n");
        in.purchasePrice = c.price;
        in.openingQty = c.qty;
        EXPECT_EQ(NeedsZeroCostQuestion(in), c.asks) << c.price << " " << c.qty;
    }
}

TEST_F(GoodsTest, NewGoodsChecksInOrder) {
    // The item whose name and code the two duplicate cases run into.
    SaveNewGoods(input(QStringLiteral("OLD"), QStringLiteral("老商品")), CurrentMonth());
    struct Case {
        const char* label;
        // Spoils a valid input. The first three cases also empty the field checked next, so the
        // message tells which check comes first: without class and code, it is the class that is
        // reported.
        std::function<void(GoodsInput&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no class",
         [](GoodsInput& i) {
             i.className = "  ";
             i.sn.clear();
         },
         "类别名称必须填写！"},
        {"no code",
         [](GoodsInput& i) {
             i.sn = " ";
             i.name.clear();
         },
         "商品编号必须填写！"},
        {"no name",
         [](GoodsInput& i) {
             i.name = " ";
             i.unit.clear();
         },
         "商品名称必须填写！"},
        {"no unit", [](GoodsInput& i) { i.unit.clear(); }, "商品单位必须填写！"},
        {"name taken, other code", [](GoodsInput& i) { i.name = " 老商品"; },
         "商品名称已经存在，请重新输入！"},
        {"code taken", [](GoodsInput& i) { i.sn = "OLD "; }, "商品编号已经存在，请重新输入！"},
        {"fine", [](GoodsInput&) {}, ""},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's change does not reach the next. The duplicates
        // carry a blank, as in "OLD ", and must be found all the same.
        GoodsInput in = input(QStringLiteral("NEW"), QStringLiteral("新商品"));
        c.change(in);
        EXPECT_EQ(CheckNewGoods(in), QString::fromUtf8(c.message)) << c.label;
    }
}

// Saves D1 afresh for each case, adds at most one row that refers to it and tries the deletion. A
// refusal must leave the goods row, a success must remove it.
TEST_F(GoodsTest, DeleteGuardCoversEveryReferringTable) {
    struct Case {
        const char* label;
        const char* sql;  // a row referring to goods "D1"
        bool blocks;
    };
    // Some tables block by value and not by the mere row: stock of 0.5 blocks and stock of 0 does
    // not, a named price of 9 blocks and one of 0 does not. The last case makes sure the guard
    // looks at the code, as a line of D2 must not hold D1 back.
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"purchase line", "insert into jxc_jhsp (g_sn) values ('D1')", true},
        {"pending line", "insert into jxc_shsp (g_sn) values ('D1')", true},
        {"sales line", "insert into jxc_lsxssp (g_sn) values ('D1')", true},
        {"parked sales line", "insert into jxc_lsxssptemp (g_sn) values ('D1')", true},
        {"purchase return line", "insert into jxc_thsp (g_sn) values ('D1')", true},
        {"customer return line", "insert into jxc_xsthsp (g_sn) values ('D1')", true},
        {"counter line", "insert into jxc_posxssp (g_sn) values ('D1')", true},
        {"movement row", "insert into jxc_goodslist (g_sn) values ('D1')", true},
        {"transfer line", "insert into jxc_dbsp (g_sn) values ('D1')", true},
        {"stocktaking line", "insert into jxc_kcpd (g_sn) values ('D1')", true},
        {"customer quotation", "insert into jxc_khbj (g_sn) values ('D1')", true},
        {"goods lent", "insert into jxc_jhgl (g_sn) values ('D1')", true},
        {"stock row with quantity", "insert into jxc_kcsp (kc_sl,g_sn) values (0.5,'D1')", true},
        {"stock row at zero", "insert into jxc_kcsp (kc_sl,g_sn) values (0,'D1')", false},
        {"named price set", "insert into jxc_goodsprice (gp_price,g_sn) values (9,'D1')", true},
        {"named prices at zero", "insert into jxc_goodsprice (gp_price,g_sn) values (0,'D1')",
         false},
        {"reminder", "insert into jxc_tx (g_sn) values ('D1')", false},
        {"other goods' line", "insert into jxc_jhsp (g_sn) values ('D2')", false},
    };
    for (const Case& c : cases) {
        // Rows left by the case before would block this one. D1 itself is removed by plain SQL
        // below, since DeleteGoods refused it in the blocked cases and saving it again would meet
        // the old row.
        for (const QString& t : GoodsReferenceTables()) ExecSql("delete from " + t);
        ExecSql(QStringLiteral("delete from jxc_goods where g_sn='D1'"));
        SaveNewGoods(input(QStringLiteral("D1"), QStringLiteral("待删")), CurrentMonth());
        if (c.sql) ExecSql(QString::fromUtf8(c.sql));
        const DeleteGoodsResult r = DeleteGoods(QStringLiteral("D1"));
        EXPECT_EQ(r, c.blocks ? DeleteGoodsResult::HasBusiness : DeleteGoodsResult::Deleted)
            << c.label;
        EXPECT_EQ(count("jxc_goods", "g_sn='D1'"), c.blocks ? 1 : 0) << c.label;
    }
}

TEST_F(GoodsTest, ListLeavesOutTheDiscountItemAndBarredGoods) {
    SaveNewGoods(input(QStringLiteral("L1"), QStringLiteral("甲")), CurrentMonth());
    SaveNewGoods(input(QStringLiteral("L2"), QStringLiteral("乙")), CurrentMonth());
    const qint64 id = GetFirstValue("select id from jxc_goods where g_sn='L2'").toLongLong();
    SetGoodsBarred(id, true);
    // True adds the barred goods to the list; it does not show them alone. The discount item,
    // 00000000, is missing either way.
    auto codes = [](bool barred) {
        QStringList out;
        QSqlQuery& q = OpenSelect(GoodsListSql(barred));
        while (q.next()) out << q.value("g_sn").toString();
        q.finish();
        return out;
    };
    EXPECT_EQ(codes(false), QStringList{"L1"});
    EXPECT_EQ(codes(true), (QStringList{"L1", "L2"}));
    SetGoodsBarred(id, false);
    EXPECT_EQ(codes(false), (QStringList{"L1", "L2"}));
}

// The name panel offers the names of the class and of the classes below it, once each,
// without barred goods or the discount item.
TEST_F(GoodsTest, NamePanelNamesOfTheClassAndBelow) {
    // sub lies under 化肥, while other stands beside it and must not lend its names.
    const qint64 sub = AddGoodsClass(cid);
    const QString subSn = GoodsClassByCid(sub).sn;
    const qint64 other = AddGoodsClass(1);
    SaveNewGoods(input(QStringLiteral("N1"), QStringLiteral("尿素")), CurrentMonth());
    GoodsInput below = input(QStringLiteral("N2"), QStringLiteral("磷肥"));
    below.classCid = sub;
    below.classSn = subSn;
    SaveNewGoods(below, CurrentMonth());
    // The same name again below (names are unique only by the add window's check).
    ExecSql("insert into jxc_goods (g_sn,g_name,gc_sn,g_jy) values ('N3','尿素',?,0)", {subSn});
    // 钾肥 is barred by its g_jy of 1 and stays out until the end of the test sets it to 0.
    ExecSql("insert into jxc_goods (g_sn,g_name,gc_sn,g_jy) values ('N4','钾肥',?,1)", {subSn});
    ExecSql("insert into jxc_goods (g_sn,g_name,gc_sn,g_jy) values ('N5','种子',?,0)",
            {GoodsClassByCid(other).sn});
    // Puts the discount item into the class itself, so that its absence below is due to its being
    // left out and not to its class.
    ExecSql("update jxc_goods set gc_sn=? where g_sn='00000000'", {gcSn});

    // Sorted here so that the comparison does not depend on the order the names come in.
    auto names = [](const QString& classSn) {
        QStringList n = GoodsNamesInClass(classSn);
        n.sort();
        return n;
    };
    // 尿素 is carried by N1 in the class and N3 below it, and is offered once.
    EXPECT_EQ(names(gcSn), (QStringList{"尿素", "磷肥"}));
    EXPECT_EQ(names(subSn), (QStringList{"尿素", "磷肥"}));
    EXPECT_EQ(names(GoodsClassByCid(other).sn), QStringList{"种子"});
    ExecSql("update jxc_goods set g_jy=0 where g_sn='N4'");
    EXPECT_EQ(names(subSn), (QStringList{"尿素", "磷肥", "钾肥"}));
}

// A goods row read by id for a change carries its class name; once the class is gone
// the change still finds it, a paste (like the list) does not.
TEST_F(GoodsTest, GoodsReadByIdWithItsClass) {
    GoodsInput in = input(QStringLiteral("R1"), QStringLiteral("尿素"));
    in.purchasePrice = 2.5;
    in.openingQty = 3;
    in.spec = QStringLiteral("50kg");
    SaveNewGoods(in, CurrentMonth());
    const qint64 id = GetFirstValue("select id from jxc_goods where g_sn='R1'").toLongLong();

    // While the class exists, both readers must return the same record.
    for (const auto& read : {ReadGoods(id), ReadListedGoods(id)}) {
        ASSERT_TRUE(read.has_value());
        // Joined so that one comparison covers six text fields: code, name, short code, class
        // name, specification and unit.
        EXPECT_EQ(read->sn + read->name + read->jm + read->gcName + read->spec + read->unit,
                  QStringLiteral("R1尿素NS化肥50kg袋"));
        EXPECT_EQ(read->gcCid, cid);
        EXPECT_DOUBLE_EQ(read->purchasePrice, 2.5);
        EXPECT_DOUBLE_EQ(read->stock, 3.0);
    }
    // Only the class row goes; the goods row still carries the key of a class that is no longer
    // there.
    ExecSql("delete from jxc_goodsclass where gc_cid=?", {cid});
    const std::optional<GoodsRecord> orphan = ReadGoods(id);
    ASSERT_TRUE(orphan.has_value());
    EXPECT_EQ(orphan->sn, "R1");
    EXPECT_EQ(orphan->gcName, "");
    EXPECT_FALSE(ReadListedGoods(id).has_value());
    // No row has this id: the result is empty, not a record with blank fields.
    EXPECT_FALSE(ReadGoods(id + 1000).has_value());
}

TEST_F(GoodsTest, ModifyChangesDescriptionButNotStockCostsOrCode) {
    GoodsInput in = input(QStringLiteral("M1"), QStringLiteral("旧名"));
    in.purchasePrice = 2;
    in.openingQty = 5;
    SaveNewGoods(in, CurrentMonth());
    SaveNewGoods(input(QStringLiteral("M2"), QStringLiteral("别名")), CurrentMonth());
    const qint64 id = GetFirstValue("select id from jxc_goods where g_sn='M1'").toLongLong();
    const qint64 other = AddGoodsClass(1);
    GoodsInput m = input(QStringLiteral("CHANGED"), QStringLiteral(" 别名 "));  // a name taken
    m.classCid = other;
    m.classSn = GoodsClassByCid(other).sn;
    m.purchasePrice = 7;
    m.colour = QStringLiteral("绿");
    // Unlike the check for new goods, the one for a change lets a name pass that another item
    // already has.
    ASSERT_EQ(CheckModifiedGoods(m), QString());
    // The row is found by id. The code in the input, CHANGED, is not written, and M1 is still
    // there below.
    SaveModifiedGoods(id, m);
    QSqlQuery& q = OpenSelect(
        "select g_sn,g_name,g_jm,g_jj,g_scjj,g_pjjj,g_kc,gc_cid,gc_sn,color_name from jxc_goods "
        "where id=?",
        {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("M1"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("别名"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("BM"));
    // The new price of 7 reaches g_jj alone among the three price columns read here; g_scjj and
    // g_pjjj stay at 2, and the stock stays at 5 although the input names no quantity.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 7);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 5);
    EXPECT_EQ(q.value(7).toLongLong(), other);
    EXPECT_EQ(q.value(8).toString(), m.classSn);
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("绿"));
    q.finish();

    // Opening stock is not a purchase line, so the 5 units M1 began with do not count here.
    EXPECT_FALSE(GoodsHasPurchaseLines("M1"));
    ExecSql("insert into jxc_jhsp (g_sn) values ('M1')");
    EXPECT_TRUE(GoodsHasPurchaseLines("M1"));
}

// A goods item deleted while its modify window was open: the save is refused, not reported
// as done, and no row changes.
TEST_F(GoodsTest, ModifyOfADeletedItemIsRefused) {
    SaveNewGoods(input(QStringLiteral("D1"), QStringLiteral("尿素")), CurrentMonth());
    SaveNewGoods(input(QStringLiteral("D2"), QStringLiteral("磷肥")), CurrentMonth());
    const qint64 id = GetFirstValue("select id from jxc_goods where g_sn='D1'").toLongLong();
    ASSERT_EQ(DeleteGoods(QStringLiteral("D1")), DeleteGoodsResult::Deleted);
    // All goods rows as one text, to compare after the refused save. The ifnull is needed: in
    // SQLite a null barcode would make the joined value null, and group_concat leaves nulls out,
    // so a change to such a row would go unseen.
    const QString before =
        GetFirstValue("select group_concat(g_sn||g_name||ifnull(g_sptm,''),';') from jxc_goods");
    GoodsInput m = input(QStringLiteral("D1"), QStringLiteral("改名"));
    // Written out instead of EXPECT_THROW because the message has to be checked too. A save that
    // returns normally is reported as a failure by the line after it.
    try {
        SaveModifiedGoods(id, m);
        ADD_FAILURE() << "a modify of a deleted item was reported as saved";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kGoodsGoneText);
    }
    EXPECT_EQ(GetFirstValue("select group_concat(g_sn||g_name||ifnull(g_sptm,''),';') from "
                            "jxc_goods"),
              before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(GoodsTest, ShortCodeIsTrimmedUpperCasedAndCleaned) {
    SaveNewGoods(input(QStringLiteral("S1"), QStringLiteral("尿素")), CurrentMonth());
    const qint64 id = GetFirstValue("select id from jxc_goods where g_sn='S1'").toLongLong();
    SaveGoodsShortCode(id, QStringLiteral(" ns*a "));
    EXPECT_EQ(GetFirstValue("select g_jm from jxc_goods where id=?", {id}), QStringLiteral("NSA"));
    // An empty short code is stored as empty; it is not made again from the name.
    SaveGoodsShortCode(id, QString());
    EXPECT_EQ(GetFirstValue("select g_jm from jxc_goods where id=?", {id}), QString());
}

TEST_F(GoodsTest, BarcodeRule) {
    struct Case {
        const char* on;
        const char* method;
        const char* code;
        const char* expected;
    };
    // The result "typed" means the barcode already in the box is kept: with the rule off, with
    // method 2 and with a blank code. Method 0 gives the trimmed code, and method 1 puts the class
    // key before it: "2" and "20000001" make "220000001".
    const Case cases[] = {
        {"0", "0", "20000001", "typed"},      {"False", "0", "20000001", "typed"},
        {"1", "0", " 20000001 ", "20000001"}, {"1", "1", "20000001", "220000001"},
        {"1", "2", "20000001", "typed"},      {"1", "0", "  ", "typed"},
    };
    for (const Case& c : cases) {
        autoBarcodeOn = QString::fromLatin1(c.on);
        barcodeMethod = QString::fromLatin1(c.method);
        EXPECT_EQ(ApplyBarcodeRule(c.code, "typed", "2"), QString::fromLatin1(c.expected))
            << c.on << c.method << c.code;
    }
    // These are globals shared by the tests of the program; left set, they would switch the rule
    // on for a later one.
    autoBarcodeOn.clear();
    barcodeMethod.clear();
}

TEST_F(GoodsTest, PickedNamesAreExtended) {
    // The code is trimmed and cut to its first eight characters, 2000000123 to 20000001, before it
    // is added to the name. Without a code the word copy takes its place.
    EXPECT_EQ(ExtendPickedName("尿素", " 2000000123 "), QStringLiteral("尿素 20000001"));
    EXPECT_EQ(ExtendPickedName("尿素", ""), QStringLiteral("尿素 copy"));
    const QString long20 = QString(20, QLatin1Char('x'));
    // A name of 20 characters comes back as it is, with nothing added.
    EXPECT_EQ(ExtendPickedName(long20, "1"), long20);
}

TEST_F(GoodsTest, NamedPricesFiveDefaultRowsOnce) {
    // True says the rows were just made, false that the code already had some. No goods item P1 is
    // saved here: the rows depend on the code alone.
    EXPECT_TRUE(EnsureGoodsPrices("P1"));
    EXPECT_EQ(count("jxc_goodsprice", "g_sn='P1' and gp_price=0"), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(
            count("jxc_goodsprice", "g_sn='P1' and gp_name=?", {QStringLiteral("售价%1").arg(n)}),
            1);
    EXPECT_FALSE(EnsureGoodsPrices("P1"));
    EXPECT_EQ(count("jxc_goodsprice"), 5);
    // Offset 1 skips the first row by id, so the change below is made to the second price of P1.
    const qint64 second =
        GetFirstValue("select id from jxc_goodsprice where g_sn='P1' order by id limit 1 offset 1")
            .toLongLong();
    UpdateGoodsPrice(second, QStringLiteral(" 批发价 "), 12.5);
    EXPECT_EQ(count("jxc_goodsprice", "id=? and gp_name='批发价' and gp_price=12.5", {second}), 1);
    EXPECT_TRUE(EnsureGoodsPrices("P2"));  // keyed by code only
    EXPECT_EQ(count("jxc_goodsprice"), 10);
}

}  // namespace
