// Split and bundle bills: the posting as one table (stock rows, goods totals, month rows per
// warehouse, the cost difference as value in - value out, the preview rows), the checks of
// step 1 and of a bundle line at the stock limit and one above, the save's refusals with the
// summed bundle quantity, the date change carrying the lines, one transaction, the history.

#include "cfkb_logic.h"

#include "cfkb_cx_logic.h"
#include "globals.h"
#include "inventory_fixture.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素
using seed::kGoodsB;  // 磷肥
using seed::kHandler;
using seed::kWarehouse;

// number() spells this same day as 240315 inside its bill numbers, so the constant, kMonth and
// number() have to change together.
const QString kDate = QStringLiteral("2024-03-15");
const QString kMonth = QStringLiteral("2024-03");

// The helpers bring a bill to the point just before saving: the header travels in a CfkbEntry,
// while its lines are already rows in the database under the bill number. A test then previews,
// refuses or posts that entry and reads the tables back.
class CfkbLogicTest : public StockBillTest {
protected:
    // The rows of a statement as text, as the stock statement tests read them.
    struct StatementRows : InventoryTest {
        using InventoryTest::rows;
    };
    // The detour through StatementRows works because its using-declaration republishes the
    // inherited function as a public member of a struct. Each row comes back as its fields joined
    // by "|".
    static QStringList rows(const QString& sql, const Params& params, const QStringList& fields) {
        return StatementRows::rows(sql, params, fields);
    }
    static QString number(CfkbKind kind) {
        return kind == CfkbKind::Split ? QStringLiteral("CF240315010001")
                                       : QStringLiteral("KB240315010001");
    }
    // One component line; cost is per unit, so 6 at 4 is worth 24.
    struct Line {
        QString goods, ck;
        double qty, cost;
    };
    // Step 1 as the window runs it, then the lines: the entry to preview and save.
    static CfkbEntry enter(CfkbKind kind, const QString& ck, const QString& goods, double qty,
                           const QList<Line>& lines) {
        // The check takes the quantity as typed text, hence MoneyText. The quantity, cost and
        // stock it reads back are what the entry uses below, so the header cost is the one stored
        // for the item in that warehouse.
        const CfkbStepCheck step = CheckCfkbStep1(kind, ck, goods, MoneyText(qty));
        // An ASSERT cannot stand in a function that returns a value, so a refusal marks the test
        // as failed but the entry is still built.
        EXPECT_EQ(step.refusal, QString());
        // Clears whatever lines the number already has, so it must come before the lines are
        // added.
        StartCfkbLines(kind, number(kind));
        for (const Line& l : lines)
            AddCfkbLine(kind, number(kind), {true, l.goods, {}, l.ck, l.qty, l.cost});
        CfkbEntry e;
        e.kind = kind;
        e.billNo = number(kind);
        e.date = kDate;
        e.ckSn = ck;
        e.goodsSn = goods;
        e.qty = step.qty;
        e.cost = step.item.cost;
        e.stock = step.item.stock;
        e.userSn = kHandler;
        // The blanks around the note are deliberate: the header row is expected to hold it
        // trimmed.
        e.note = QStringLiteral(" 改包装 ");
        return e;
    }
    // Gives an empty list when no expense row was written, which is how the equal-value case is
    // checked.
    static QStringList expense() {
        return rowOf("select fy_lx,fy_je,fy_note,fy_sc,u_sn,fy_rq from jxc_yyfy");
    }
};

TEST_F(CfkbLogicTest, PostingTable) {
    struct Stock {
        QString ck, goods;
        double qty, cost;
    };
    // The single item is kGoodsA in each case: it leaves stock in a split and enters it in a
    // bundle, while the lines go the opposite way.
    struct Case {
        const char* name;
        CfkbKind kind;
        QList<Stock> before;
        QString ck;  // the single item A's warehouse
        double qty;
        QList<Line> lines;
        QStringList rows;  // "ck|goods|kc_sl|kc_cbj" of every stock row after, by ck, goods
        // Totals over both warehouses, so a line into the second warehouse counts here as well.
        double totalA, totalB;
        // Written as quantity|value. The value follows the amounts moved, not the stock rows: in
        // the second split 118 - 30 + 36 = 124, although the rows afterwards hold 7 at 10 and 8 at
        // 9, which is 142.
        QString month1, month2;  // month rows of 100001 and 100002 after
        QString difference;      // fy_je; empty: no row
        // The single item comes first, then one row per line, with the columns of the other
        // direction left empty. Each line counts from the stock before the bill, so two lines of 3
        // and 1 from 10 show 7 and 9, not 7 and 6.
        QStringList preview;     // g_sn|tmp_cksl|tmp_ckje|tmp_rksl|tmp_rkje|tmp_currkc|tmp_kc
    };
    const QList<Case> cases = {
        // 3 at 10 into 6 at 4 in the other warehouse, where B has no row: the row starts at
        // the line's cost; components worth 24 for 30 out are a loss of 6.
        {"split into a new row",
         CfkbKind::Split,
         {{kWarehouse, kGoodsA, 10, 10}},
         kWarehouse,
         3,
         {{kGoodsB, kSecondWarehouse, 6, 4}},
         {"100001|10000001|7|10", "100002|10000002|6|4"},
         7,
         6,
         "7|70",
         "6|24",
         "-6",
         {"10000001|3|30|||10|7", "10000002|||6|24|0|6"}},
        // B already stocked at 9 in the warehouse keeps that cost.
        {"split into an existing row keeps its cost",
         CfkbKind::Split,
         {{kWarehouse, kGoodsA, 10, 10}, {kWarehouse, kGoodsB, 2, 9}},
         kWarehouse,
         3,
         {{kGoodsB, kWarehouse, 6, 6}},
         {"100001|10000001|7|10", "100001|10000002|8|9"},
         7,
         8,
         "15|124",
         "0|0",
         "6",
         {"10000001|3|30|||10|7", "10000002|||6|36|2|8"}},
        {"split at equal value writes no difference",
         CfkbKind::Split,
         {{kWarehouse, kGoodsA, 10, 10}},
         kWarehouse,
         3,
         {{kGoodsB, kWarehouse, 6, 5}},
         {"100001|10000001|7|10", "100001|10000002|6|5"},
         7,
         6,
         "13|100",
         "0|0",
         {},
         {"10000001|3|30|||10|7", "10000002|||6|30|0|6"}},
        // 2 of A at 15 made of 4 B at 5 from the other warehouse: 30 in for 20 out.
        {"bundle",
         CfkbKind::Bundle,
         {{kWarehouse, kGoodsA, 5, 15}, {kSecondWarehouse, kGoodsB, 10, 5}},
         kWarehouse,
         2,
         {{kGoodsB, kSecondWarehouse, 4, 5}},
         {"100001|10000001|7|15", "100002|10000002|6|5"},
         7,
         6,
         "7|105",
         "6|30",
         "10",
         {"10000001|||2|30|5|7", "10000002|4|20|||10|6"}},
        // Components typed at 10 are worth more than the target: a loss of 10.
        {"bundle losing value, two component lines",
         CfkbKind::Bundle,
         {{kWarehouse, kGoodsA, 5, 15}, {kSecondWarehouse, kGoodsB, 10, 5}},
         kWarehouse,
         2,
         {{kGoodsB, kSecondWarehouse, 3, 10}, {kGoodsB, kSecondWarehouse, 1, 10}},
         {"100001|10000001|7|15", "100002|10000002|6|5"},
         7,
         6,
         "7|105",
         "6|10",
         "-10",
         {"10000001|||2|30|5|7", "10000002|3|30|||10|7", "10000002|1|10|||10|9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases of one kind all post the same bill number, so each needs a data set where that
        // number is still unused. The second warehouse is inserted inside for the same reason.
        onFreshSet([&] {
            ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)",
                    {kSecondWarehouse, kSecondWarehouseName});
            for (const Stock& s : c.before) stock(s.ck, s.goods, s.qty, s.cost);
            const CfkbEntry e = enter(c.kind, c.ck, kGoodsA, c.qty, c.lines);
            // Checked ahead of the posting, because the preview shows the stock before and after
            // the bill and posting moves that stock.
            FillCfkbPreview(e);
            EXPECT_EQ(rows(CfkbPreviewSql(), {},
                           {"g_sn", "tmp_cksl", "tmp_ckje", "tmp_rksl", "tmp_rkje", "tmp_currkc",
                            "tmp_kc"}),
                      c.preview);
            PostCfkb(e);
            EXPECT_EQ(rows("select * from jxc_kcsp order by ck_sn,g_sn", {},
                           {"ck_sn", "g_sn", "kc_sl", "kc_cbj"}),
                      c.rows);
            EXPECT_DOUBLE_EQ(goodsTotal(kGoodsA), c.totalA);
            EXPECT_DOUBLE_EQ(goodsTotal(kGoodsB), c.totalB);
            EXPECT_EQ(monthRow(kMonth, kWarehouse), c.month1);
            EXPECT_EQ(monthRow(kMonth, kSecondWarehouse), c.month2);
            const QString word = c.kind == CfkbKind::Split ? "拆分" : "捆绑";
            // The category stays 费用 for a gain too; only the sign tells them apart, 6 for 36 in
            // against 30 out and -6 for 24 against 30.
            const QStringList difference =
                c.difference.isEmpty() ? QStringList()
                                       : QStringList{word + "成本差额",
                                                     c.difference,
                                                     word + "单" + number(c.kind) + "成本差额",
                                                     "费用",
                                                     kHandler,
                                                     kDate};
            EXPECT_EQ(expense(), difference);
            const StockBillKind& k = CfkbBillKind(c.kind);
            // The columns of the two header tables differ only in this prefix, so one statement
            // can check both kinds.
            const QString p = c.kind == CfkbKind::Split ? "cf" : "kb";
            // The stored cost is the single item's own stock cost, 10 in the split cases and 15 in
            // the bundle ones, whatever the lines are worth.
            EXPECT_EQ(rowOf("select gl_djh,ck_sn," + k.dateColumn + ",g_sn," + p + "_cbj," + p +
                            "_sl,u_sn,a_name," + p + "_note from " + k.headerTable),
                      (QStringList{number(c.kind), c.ck, kDate, kGoodsA,
                                   c.kind == CfkbKind::Split ? "10" : "15", MoneyText(c.qty),
                                   kHandler, "admin", "改包装"}));
            // The number in the log text counts lines, not different goods: the last case has two
            // lines of the same item and expects 2.
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                      "增加" + word + "单" + number(c.kind) + "，共" +
                          QString::number(c.lines.size()) + "种商品");
            // Counts cannot be negative, so a sum of 0 proves that each of the three tables stayed
            // empty.
            EXPECT_EQ(count("jxc_goodslist") + count("jxc_xjyh") + count("jxc_tempyyfx"), 0);
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(CfkbLogicTest, StepOneAtTheStockLimitAndOneAbove) {
    // The same item has 4 here and 3 in the second warehouse, so a limit taken from the wrong
    // warehouse or from the sum of 7 would show up in the cases below.
    stock(kWarehouse, kGoodsA, 4, 10);
    stock(kSecondWarehouse, kGoodsA, 3, 12);
    stock(kSecondWarehouse, kGoodsB, 2, 8);
    struct Case {
        const char* name;
        CfkbKind kind;
        QString ck, code, qty;
        QString refusal;
    };
    const QList<Case> cases = {
        {"split at the stock", CfkbKind::Split, kWarehouse, kGoodsA, "4", ""},
        {"split one above", CfkbKind::Split, kWarehouse, kGoodsA, "5",
         "拆分数量不允许大于库存数量！"},
        {"split 0", CfkbKind::Split, kWarehouse, kGoodsA, "0", "拆分数量必须大于0！"},
        {"split a fraction", CfkbKind::Split, kWarehouse, kGoodsA, "1.5", "数量必须为整数"},
        {"split without a row there", CfkbKind::Split, kWarehouse, kGoodsB, "1",
         "被拆分商品不存在，请选择拆分商品！"},
        {"no warehouse", CfkbKind::Split, "", kGoodsA, "1", "请添加仓库信息！"},
        {"the discount item", CfkbKind::Split, kWarehouse, "00000000", "1",
         "被拆分商品不存在，请选择拆分商品！"},
        // A target stocked only in another warehouse is refused here; no upper bound.
        {"bundle without a row there", CfkbKind::Bundle, kWarehouse, kGoodsB, "1",
         "捆绑商品不存在，请选择拆分商品！"},
        {"bundle above the stock", CfkbKind::Bundle, kWarehouse, kGoodsA, "50", ""},
        {"bundle 0", CfkbKind::Bundle, kWarehouse, kGoodsA, "0", "捆绑数量必须大于0！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckCfkbStep1(c.kind, c.ck, c.code, c.qty).refusal, c.refusal);
    }
    // The typed code is read again in the chosen warehouse: its own stock and cost count,
    // not those of the item shown before.
    const CfkbStepCheck typed =
        CheckCfkbStep1(CfkbKind::Split, kSecondWarehouse, " 10000002 ", "2");
    EXPECT_EQ(typed.refusal, QString());
    // The code was typed with blanks around it and is still found; the item comes back with the
    // plain code.
    EXPECT_EQ(typed.item.goodsSn, kGoodsB);
    // B is stocked only in the second warehouse, so 8 and the 2 below can come from that row
    // alone.
    EXPECT_DOUBLE_EQ(typed.item.cost, 8);
    EXPECT_DOUBLE_EQ(typed.item.stock, 2);
    EXPECT_EQ(CheckCfkbStep1(CfkbKind::Split, kSecondWarehouse, kGoodsB, "3").refusal,
              "拆分数量不允许大于库存数量！");
}

TEST_F(CfkbLogicTest, BundleLineAndSaveAtTheComponentStock) {
    stock(kWarehouse, kGoodsA, 1, 20);
    stock(kSecondWarehouse, kGoodsB, 5, 4);
    double qty = 0, cost = 0;
    // Quantity and cost go in as typed text; the parsed numbers land in qty and cost, which this
    // test does not look at.
    const auto line = [&](const QString& ck, const QString& q, const QString& c = "4") {
        return CfkbLineRefusal(CfkbKind::Bundle, kGoodsB, ck, q, c, &qty, &cost);
    };
    EXPECT_EQ(line(kSecondWarehouse, "5"), QString());
    EXPECT_EQ(line(kSecondWarehouse, "6"), "库存不足，请重新输入捆绑数量！");
    // A warehouse without a row for the item gets its own message, not the one about too little
    // stock.
    EXPECT_EQ(line(kWarehouse, "1"), "该仓库没有此商品，请选择商品！");
    EXPECT_EQ(line(kSecondWarehouse, "1", "-1"), "捆绑成本不能为负数！");
    EXPECT_EQ(line(kSecondWarehouse, "1", ""), "捆绑成本必须为数字！");
    // A split line takes any warehouse.
    EXPECT_EQ(CfkbLineRefusal(CfkbKind::Split, kGoodsB, kWarehouse, "9", "4", &qty, &cost),
              QString());

    // Two lines of 3 each pass the line check, but 6 of the 5 in stock cannot leave.
    CfkbEntry e = enter(CfkbKind::Bundle, kWarehouse, kGoodsA, 1,
                        {{kGoodsB, kSecondWarehouse, 3, 4}, {kGoodsB, kSecondWarehouse, 3, 4}});
    // The line check sees one line at a time, so only the save can add them up: 3 + 3 = 6 against
    // 5 in stock.
    EXPECT_EQ(CfkbSaveRefusal(e), "库存不足，请重新输入捆绑数量！");
    const auto before = dumpDatabase();
    // Posting makes the check itself and throws, so a caller that skips CfkbSaveRefusal still
    // cannot take more than there is.
    EXPECT_THROW(PostCfkb(e), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    // 5 in all is the stock itself and passes.
    ExecSql("update jxc_kbsp set kb_sl=2,kb_zje=8 where id=(select max(id) from jxc_kbsp)");
    // The last line was cut to 2, and its amount to 2 x 4 = 8 to match, so the sum is now 3 + 2 =
    // 5.
    EXPECT_EQ(CfkbSaveRefusal(e), QString());
    PostCfkb(e);
    // The row stays at quantity 0 and keeps its cost of 4.
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsB), "0|4");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CfkbLogicTest, SaveRefusalsWriteNothing) {
    stock(kWarehouse, kGoodsA, 10, 10);
    struct Case {
        const char* name;
        // Changes either the entry or the tables behind it, since a save can be refused for both.
        std::function<void(CfkbEntry*)> change;
        QString refusal;
    };
    const QList<Case> cases = {
        {"no handler", [](CfkbEntry* e) { e->userSn.clear(); }, "请选择经办人！"},
        {"no warehouse", [](CfkbEntry* e) { e->ckSn.clear(); }, "请选择仓库！"},
        {"no lines", [](CfkbEntry*) { ExecSql("delete from jxc_cfsp"); }, "请选择商品！"},
        // The source moved since step 1: the save checks it again.
        {"source sold meanwhile", [](CfkbEntry*) { ExecSql("update jxc_kcsp set kc_sl=2"); },
         "拆分数量不允许大于库存数量！"},
        {"number already saved",
         [](CfkbEntry* e) {
             ExecSql("insert into jxc_cfd (gl_djh,g_sn) values (?,?)", {e->billNo, kGoodsA});
         },
         "单号CF240315010001已经保存，不能再次保存！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            stock(kWarehouse, kGoodsA, 10, 10);
            CfkbEntry e =
                enter(CfkbKind::Split, kWarehouse, kGoodsA, 3, {{kGoodsB, kWarehouse, 1, 4}});
            // Has to run after enter(): stock lowered to 2 earlier would already fail step 1 for
            // 3, and lines deleted earlier would be added again.
            c.change(&e);
            EXPECT_EQ(CfkbSaveRefusal(e), c.refusal);
            // Taken after the change, because some changes write to the database themselves; only
            // what PostCfkb does may be compared.
            const auto before = dumpDatabase();
            EXPECT_THROW(PostCfkb(e), DbError);
            EXPECT_EQ(dumpDatabase(), before);
        });
    }
}

TEST_F(CfkbLogicTest, FailingStatementLeavesNothingWritten) {
    stock(kWarehouse, kGoodsA, 5, 15);
    stock(kSecondWarehouse, kGoodsB, 10, 5);
    // Both kinds run on the same data, which works only because the failed split leaves the stock
    // untouched for the bundle.
    for (CfkbKind kind : {CfkbKind::Split, CfkbKind::Bundle}) {
        SCOPED_TRACE(kind == CfkbKind::Split ? "split" : "bundle");
        const CfkbEntry e =
            enter(kind, kWarehouse, kGoodsA, 2, {{kGoodsB, kSecondWarehouse, 4, 5}});
        // On the second pass the trigger of the first is still there and has to go before it is
        // set up again.
        ExecSql("drop trigger if exists fail_log");
        failLogWrites();
        const auto before = dumpDatabase();
        // The log row belongs to the same transaction as the stock, month and expense rows, so its
        // failure has to undo them all.
        EXPECT_THROW(PostCfkb(e), DbError);
        EXPECT_EQ(dumpDatabase(), before);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CfkbLogicTest, DateChangeCarriesTheLinesToTheNewNumber) {
    stock(kWarehouse, kGoodsA, 10, 10);
    CfkbEntry e = enter(CfkbKind::Split, kWarehouse, kGoodsA, 3, {{kGoodsB, kWarehouse, 6, 5}});
    // An abandoned bill left a line under the number of the new date.
    ExecSql(
        "insert into jxc_cfsp (gl_djh,g_sn,cf_dj,cf_sl,cf_zje,ck_sn) values "
        "('CF240401010001',?,1,99,99,?)",
        {kGoodsA, kWarehouse});
    const QString next = CarryCfkbLines(CfkbKind::Split, e.billNo, "2024-04-01");
    // The abandoned line does not use up the number: the new date still starts at 010001.
    EXPECT_EQ(next, "CF240401010001");
    // One row is left: the stale line of 99 is gone and the bill's own line of 6 took its place.
    EXPECT_EQ(rows("select * from jxc_cfsp order by id", {}, {"gl_djh", "g_sn", "cf_sl"}),
              QStringList{"CF240401010001|10000002|6"});
    // Carrying moves only the stored lines. The entry needs both the new number and the new date,
    // or the posting would look for lines under the old number.
    e.billNo = next;
    e.date = "2024-04-01";
    PostCfkb(e);
    EXPECT_EQ(GetFirstValue("select gl_djh from jxc_cfd"), next);
    EXPECT_EQ(count("jxc_cfsp", "gl_djh=?", {next}), 1);
    // The opening stock counts in the later month as well: 10 - 3 + 6 = 13 pieces, and 100 - 30 +
    // 30 = 100 in value.
    EXPECT_EQ(monthRow("2024-04", kWarehouse), "13|100");
    // A date that is none moves nothing.
    EXPECT_THROW(CarryCfkbLines(CfkbKind::Split, next, "2024-13-45"), DbError);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CfkbLogicTest, LinesAndGoodsLists) {
    stock(kWarehouse, kGoodsA, 4, 10);
    // Goods with g_jy set to 1 are left out of both lists, so B is missing below although it has 1
    // in stock.
    ExecSql("update jxc_goods set g_jy=1 where g_sn=?", {kGoodsB});
    stock(kWarehouse, kGoodsB, 1, 8);
    Params p;
    EXPECT_EQ(rows(SplitSourceGoodsSql(kWarehouse, &p), p, {"g_sn", "kc_sl", "kc_cbj"}),
              QStringList{"10000001|4|10"});
    // Each builder fills the list with the values its own statement binds, so it is emptied before
    // the next one.
    p.clear();
    // The code passed in is the item to leave out. With A excluded and B flagged, nothing remains.
    EXPECT_EQ(rows(CfkbGoodsSql(kGoodsA, &p), p, {"g_sn"}), QStringList{});
    ExecSql("update jxc_goods set g_jy=0");
    p.clear();
    // The price listed is g_jj of the goods record, 5 for A, not the stock cost of 10.
    EXPECT_EQ(rows(CfkbGoodsSql({}, &p), p, {"g_sn", "kc_sl", "g_jj"}),
              (QStringList{"10000001|4|5", "10000002|1|8"}));

    const qint64 id = AddCfkbLine(CfkbKind::Bundle, "KB1", {true, kGoodsB, {}, kWarehouse, 2, 2.5});
    // Replaces item, warehouse, quantity and cost together; the amount is worked out anew as 3 x
    // 1.25 = 3.75.
    UpdateCfkbLine(CfkbKind::Bundle, id, {true, kGoodsA, {}, kSecondWarehouse, 3, 1.25});
    const CfkbLine line = ReadCfkbLine(CfkbKind::Bundle, id);
    EXPECT_EQ(line.goodsSn, kGoodsA);
    EXPECT_EQ(line.ckSn, kSecondWarehouse);
    // No name was passed in with the line, so it is looked up from the goods code.
    EXPECT_EQ(line.name, "尿素");
    EXPECT_EQ(rows(CfkbLinesSql(CfkbKind::Bundle), {"KB1"}, {"g_sn", "sl", "dj", "zje", "ck_name"}),
              QStringList{"10000001|3|1.25|3.75|副仓库"});
    // A quantity of 0 is refused on writing too, without CfkbLineRefusal having been asked.
    EXPECT_THROW(AddCfkbLine(CfkbKind::Bundle, "KB1", {true, kGoodsB, {}, kWarehouse, 0, 1}),
                 DbError);
    StartCfkbLines(CfkbKind::Bundle, "KB1");
    EXPECT_EQ(count("jxc_kbsp"), 0);
}

TEST_F(CfkbLogicTest, HistoryByPeriodGoodsWarehouseAndHandler) {
    stock(kWarehouse, kGoodsA, 10, 10);
    stock(kSecondWarehouse, kGoodsA, 10, 10);
    const auto split = [&](const QString& no, const QString& date, const QString& ck) {
        ExecSql(
            "insert into jxc_cfd (gl_djh,ck_sn,cf_cfrq,g_sn,cf_cbj,cf_sl,u_sn,a_name,cf_note) "
            "values (?,?,?,?,2.5,3,?,'admin','n')",
            {no, ck, date, kGoodsA, kHandler});
        ExecSql("insert into jxc_cfsp (gl_djh,g_sn,cf_dj,cf_sl,cf_zje,ck_sn) values (?,?,1,2,2,?)",
                {no, kGoodsB, ck});
    };
    split("CF1", "2024-03-01", kWarehouse);
    split("CF2", "2024-03-31", kSecondWarehouse);
    split("CF3", "2024-04-01", kWarehouse);
    const auto list = [](CfkbHistoryQuery q) {
        Params p;
        const QString sql = CfkbHistorySql(q, &p);
        return rows(sql, p, {"gl_djh", "zje", "ck_name", "u_name"});
    };
    CfkbHistoryQuery q{CfkbKind::Split, "2024-03-01", "2024-03-31", {}, {}, {}};
    // Both ends of the period count, the bill of April 1 falls outside, and the later bill comes
    // first.
    EXPECT_EQ(list(q), (QStringList{"CF2|7.5|副仓库|王五", "CF1|7.5|主仓库|王五"}));
    q.goodsText = " ns ";  // the short code, any case
    EXPECT_EQ(list(q).size(), 2);
    q.goodsText = "磷肥";
    // B appears only on the lines, and the goods filter looks at the single item of the header, so
    // nothing matches.
    EXPECT_EQ(list(q).size(), 0);
    // Each filter is emptied before the next is set, so every result below depends on one filter
    // besides the period.
    q.goodsText.clear();
    q.ckSn = kSecondWarehouse;
    EXPECT_EQ(list(q), QStringList{"CF2|7.5|副仓库|王五"});
    q.ckSn.clear();
    q.userSn = "999999";
    EXPECT_EQ(list(q).size(), 0);
    EXPECT_EQ(
        rows(CfkbHistoryLinesSql(CfkbKind::Split), {"CF2"}, {"g_sn", "dj", "sl", "zje", "ck_name"}),
        QStringList{"10000002|1|2|2|副仓库"});
    const CfkbBill bill = ReadCfkbBill(CfkbKind::Split, "CF3");
    EXPECT_TRUE(bill.found);
    EXPECT_EQ(bill.date, "2024-04-01");
    EXPECT_EQ(bill.goodsName, "尿素");
    EXPECT_DOUBLE_EQ(bill.amount, 7.5);
    // Each kind is looked up in its own header table, so a split number is unknown among the
    // bundles.
    EXPECT_FALSE(ReadCfkbBill(CfkbKind::Bundle, "CF3").found);
}

}  // namespace
