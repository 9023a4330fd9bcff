// Stocktaking: entering count sheets, the wizard's choice and marker, the stock correction
// from the counts, and the opening-stock lock after counts, splits and bundles.

#include "kcpd_logic.h"

#include "dberror.h"
#include "inventory_fixture.h"
#include "qcjz_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, preset purchase price 5
using seed::kGoodsB;  // 磷肥, preset purchase price 8
using seed::kWarehouse;

class KcpdTest : public InventoryTest {
protected:
    // A row of a sheet through the entry routine; its book quantity is the stock now.
    static qint64 count(const QString& sheet, const QString& goods, double qty,
                        const QString& ck = kWarehouse, const QString& date = "2026-03-05",
                        const QString& note = "月末盘点") {
        return AddKcpdRow({sheet, goods, ck, date, note, qty});
    }
    static void tick(const QStringList& sheets) {
        FillKcpdChoice({}, {});
        for (const QString& s : sheets) SetKcpdTick(s, true);
    }
    // Ticks, marks and applies the sheets as the wizard does; returns the ids applied.
    static QList<qint64> applySheets(const QStringList& sheets) {
        tick(sheets);
        MarkKcpdSheets();
        return ApplyKcpdCorrection();
    }
    // "pd_status|pd_note" of a row.
    static QString state(qint64 id) {
        return rowOf("select pd_status,pd_note from jxc_kcpd where id=?", {id}).join('|');
    }
    static QString stockOf(const QString& goods, const QString& ck = kWarehouse) {
        return GetFirstValue("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?", {goods, ck});
    }
    static QString goodsTotal(const QString& goods) {
        return GetFirstValue("select g_kc from jxc_goods where g_sn=?", {goods});
    }
    static QString month(const QString& m, const QString& ck = kWarehouse) {
        return rowOf("select js_sl,js_zje from jxc_kcjs where js_rq=? and ck_sn=?", {m, ck})
            .join('|');
    }
};

// Counts are whole numbers not below 0, within the bound of quantities from outside (10^9),
// each refusal with its own text; the routines that write counts apply the same rule.
TEST_F(KcpdTest, CountRule) {
    const QString notWhole = "盘点数量必须为整数！";
    const QString range = "盘点数量超出范围（绝对值不能超过1000000000）";
    struct Case {
        const char* text;
        QString refusal;
        double value;
    };
    const Case cases[] = {{"0", {}, 0},
                          {"12", {}, 12},
                          {" 9999999 ", {}, 9999999},
                          {"10000000", {}, 10000000},  // a whole number above 7 digits
                          {"123456789", {}, 123456789},
                          {"1000000000", {}, 1e9},
                          {"1000000001", range, 0},
                          {"-1000000001", range, 0},
                          {"1e15", range, 0},
                          {"-1", kKcpdNegativeCount, 0},
                          {"1.5", notWhole, 0},
                          {"", notWhole, 0},
                          {"abc", notWhole, 0},
                          {"nan", notWhole, 0},
                          {"inf", notWhole, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double qty = -99;
        EXPECT_EQ(CheckKcpdCount(QString::fromUtf8(c.text), &qty), c.refusal);
        EXPECT_EQ(qty, c.refusal.isEmpty() ? c.value : -99);
    }
    // The writing routines: a large whole count is stored, one beyond the bound refused.
    const qint64 id = count("PD1", kGoodsA, 12345678);
    EXPECT_EQ(GetFirstValue("select pd_sl from jxc_kcpd where id=?", {id}), "12345678");
    EXPECT_TRUE(UpdateKcpdCount(id, 1e9));
    for (double bad : {1e9 + 1, -3.0, 2.5, std::nan("")}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(UpdateKcpdCount(id, bad), DbError);
        EXPECT_THROW(count("PD1", kGoodsB, bad), DbError);
    }
    EXPECT_EQ(rowOf("select count(*),sum(pd_sl) from jxc_kcpd"), (QStringList{"1", "1000000000"}));
    EXPECT_BOOKS_BALANCED();
}

// Sheet numbers are the start time "PD" + yyMMddhhmmss, the next free second when a sheet
// holds it; the first row of a sheet looks at its number again as it is written, so two
// sheets started in the same second never share one.
TEST_F(KcpdTest, SheetsStartedInTheSameSecondGetDifferentNumbers) {
    const QDateTime t(QDate(2026, 3, 5), QTime(9, 7, 3));
    const QString first = NewKcpdSheetNo(t);
    EXPECT_EQ(first, "PD260305090703");
    // A second entry window drew the same number before the first sheet had a row.
    const QString drawnAgain = NewKcpdSheetNo(t);
    EXPECT_EQ(drawnAgain, first);

    QString used;
    KcpdRowEntry e{first, kGoodsA, kWarehouse, "2026-03-05", "甲", 5, true};
    AddKcpdRow(e, &used);
    EXPECT_EQ(used, first);
    EXPECT_EQ(NewKcpdSheetNo(t), "PD260305090704");

    // The second sheet's first row finds the number taken and starts under the next one.
    KcpdRowEntry second{drawnAgain, kGoodsA, kWarehouse, "2026-03-05", "乙", 6, true};
    AddKcpdRow(second, &used);
    EXPECT_EQ(used, "PD260305090704");
    // Its further rows stay under its number.
    second = {used, kGoodsB, kWarehouse, "2026-03-05", "乙", 2, false};
    QString again;
    AddKcpdRow(second, &again);
    EXPECT_EQ(again, used);
    EXPECT_EQ(
        rows("select gl_djh,g_sn,pd_sl from jxc_kcpd order by id", {}, {"gl_djh", "g_sn", "pd_sl"}),
        (QStringList{"PD260305090703|10000001|5", "PD260305090704|10000001|6",
                     "PD260305090704|10000002|2"}));
    // The wizard's list holds numbers too.
    ExecSql("insert into jxc_kcpdtemp (gl_djh) values ('PD260305090705')");
    EXPECT_EQ(NewKcpdSheetNo(t), "PD260305090706");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KcpdTest, EntryStoresBookQuantityAndRefusesNegativeAndDuplicates) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    addStock(kGoodsB, kWarehouse, 3, 8);
    const qint64 id = count("PD1", kGoodsA, 0, kWarehouse, "2026-03-05", " it's ");
    EXPECT_EQ(rowOf("select gl_djh,g_sn,ck_sn,pd_rq,kc_sl,pd_sl,pd_status,pd_note,a_name from "
                    "jxc_kcpd where id=?",
                    {id}),
              (QStringList{"PD1", kGoodsA, kWarehouse, "2026-03-05", "10", "0", "0", "it‘s",
                           seed::kOperator}));
    EXPECT_EQ(KcpdOpenRowOf("PD1", kGoodsA), id);
    EXPECT_THROW(count("PD1", kGoodsA, 3), DbError);
    try {
        count("PD1", kGoodsB, -1);
        ADD_FAILURE() << "a negative count was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), kKcpdNegativeCount);
    }
    EXPECT_THROW(UpdateKcpdCount(id, -2), DbError);
    EXPECT_EQ(rowOf("select count(*),sum(pd_sl) from jxc_kcpd"), (QStringList{"1", "0"}));

    // The goods offered: the one on the sheet is marked.
    Params p;
    EXPECT_EQ(rows(KcpdGoodsSql(kWarehouse, "PD1", {}, {}, &p), p, {"g_sn", "kc_sl", "onsheet"}),
              (QStringList{"10000001|10|1", "10000002|3|0"}));
    for (const char* key : {" lf ", "磷", "0002"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(rows(KcpdGoodsSql(kWarehouse, "PD1", {}, key, &p), p, {"g_sn"}),
                  QStringList{"10000002"});
    }
    EXPECT_TRUE(rows(KcpdGoodsSql(kBranch, "PD1", {}, {}, &p), p, {"g_sn"}).isEmpty());
    // The sheet as the list groups it.
    count("PD1", kGoodsB, 5, kWarehouse, "2026-03-05", "第二次");
    const KcpdSheet s = ReadKcpdSheet("PD1");
    EXPECT_TRUE(s.found);
    EXPECT_EQ(QStringList({s.date, s.ckSn, s.ckName, s.aName}),
              (QStringList{"2026-03-05", kWarehouse, "主仓库", seed::kOperator}));
    KcpdFilter f;
    EXPECT_EQ(rows(KcpdSheetsSql(f, &p), p, {"gl_djh", "spsl", "pdsl"}), QStringList{"PD1|2|5"});
    f.date1 = "2026-03-06";
    EXPECT_TRUE(rows(KcpdSheetsSql(f, &p), p, {"gl_djh"}).isEmpty());
    f = {"2026-03-05", "2026-03-05", kBranch, {}, {}};
    EXPECT_TRUE(rows(KcpdSheetsSql(f, &p), p, {"gl_djh"}).isEmpty());
    f.ckSn = kWarehouse;
    f.aName = seed::kOperator;
    EXPECT_EQ(rows(KcpdSheetsSql(f, &p), p, {"gl_djh"}), QStringList{"PD1"});
}

// The books' stocktaking rule: a count below 0, not whole or in an unknown state is found.
TEST_F(KcpdTest, BooksRuleFindsBadCountRows) {
    count("PD1", kGoodsA, 3);
    EXPECT_BOOKS_BALANCED();
    ExecSql(
        "insert into jxc_kcpd (gl_djh,g_sn,ck_sn,pd_sl,pd_status) values "
        "('PD2','10000001',?,-1,0),('PD2','10000002',?,1.5,0),('PD3','10000001',?,2,3)",
        {kWarehouse, kWarehouse, kWarehouse});
    const QStringList faults = CheckBooks();
    EXPECT_EQ(faults.filter("stocktaking:").size(), 3) << faults.join('\n').toStdString();
}

// Count below, equal and above the stock; a stock row without cost valued at g_jj, and at 0
// without that too. The sheet's month has no settlement rows: they are made from the stock
// before the row moves it, and the difference is added once.
TEST_F(KcpdTest, ApplyTable) {
    struct Case {
        const char* what;
        double stock, cost;
        QVariant gjj;
        double counted;
        const char* kcjs;  // "js_sl|js_zje" of 2026-03 after the apply
    };
    const Case cases[] = {
        {"below", 10, 4, 5.0, 7, "7|28"},
        {"equal", 10, 4, 5.0, 10, "10|40"},
        {"above", 10, 4, 5.0, 15, "15|60"},
        {"no cost: g_jj", 10, 0, 12.0, 7, "7|-36"},
        {"no cost, no g_jj", 10, 0, QVariant(), 7, "7|0"},
        {"counted 0", 2, 4, 5.0, 0, "0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"jxc_kcsp", "jxc_kcpd", "jxc_kcjs", "jxc_kcpdtemp"})
            ExecSql(QStringLiteral("delete from ") + QLatin1String(t));
        ExecSql("update jxc_goods set g_kc=0,g_jj=? where g_sn=?", {c.gjj, kGoodsA});
        addStock(kGoodsA, kWarehouse, c.stock, c.cost);
        const qint64 id = count("PD1", kGoodsA, c.counted);
        EXPECT_EQ(applySheets({"PD1"}), QList<qint64>{id});
        EXPECT_EQ(state(id), "1|月末盘点");  // applied, note kept
        EXPECT_EQ(stockOf(kGoodsA), QString::number(c.counted));
        EXPECT_EQ(goodsTotal(kGoodsA), QString::number(c.counted));
        EXPECT_EQ(month("2026-03"), QString::fromUtf8(c.kcjs));
        EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpdtemp"), "0");
        EXPECT_EQ(GetFirstValue("select count(*) from jxc_log"), "0");
        EXPECT_BOOKS_BALANCED();
    }
}

// The difference is taken against the stock as it stands at the apply, neither the book
// quantity stored at entry nor the stock when the difference table was built.
TEST_F(KcpdTest, GoodsMovedBetweenEntryAndApply) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    const qint64 id = count("PD1", kGoodsA, 9);
    ExecSql("update jxc_kcsp set kc_sl=12 where g_sn=?", {kGoodsA});  // a receipt of 2
    ExecSql("update jxc_goods set g_kc=12 where g_sn=?", {kGoodsA});
    tick({"PD1"});
    MarkKcpdSheets();
    Params p;
    EXPECT_EQ(rows(KcpdDifferenceSql({}, &p), p, {"g_sn", "pd_sl", "kc_sl", "cysl"}),
              QStringList{"10000001|9|12|-3"});
    ExecSql("update jxc_kcsp set kc_sl=13 where g_sn=?", {kGoodsA});  // one more
    ExecSql("update jxc_goods set g_kc=13 where g_sn=?", {kGoodsA});
    ExecSql("insert into jxc_kcjs (js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje) values "
            "('2026-03',?,13,52,13,52)",
            {kWarehouse});
    ApplyKcpdCorrection();
    EXPECT_EQ(stockOf(kGoodsA), "9");
    EXPECT_EQ(goodsTotal(kGoodsA), "9");
    EXPECT_EQ(month("2026-03"), "9|36");
    // The difference table of the applied rows shows 0; the history the difference to the
    // book quantity stored at entry.
    EXPECT_EQ(rows(KcpdDifferenceSql({id}, &p), p, {"cysl"}), QStringList{"0"});
    KcpdFilter f;
    EXPECT_EQ(rows(KcpdHistorySql(f, &p), p, {"gl_djh", "pd_sl", "kc_sl", "cysl", "ck_name"}),
              QStringList{"PD1|9|10|-1|主仓库"});
    EXPECT_BOOKS_BALANCED();
}

// Two sheets count one item in one warehouse: each row is taken against the stock as the
// row before left it, so the stock ends at the later row's count and g_kc with it.
TEST_F(KcpdTest, TwoSheetsCountingOneItem) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    addStock(kGoodsA, kBranch, 5, 4);
    addStock(kGoodsB, kWarehouse, 3, 8);
    const qint64 first = count("PD1", kGoodsA, 7);
    const qint64 b = count("PD1", kGoodsB, 4);
    const qint64 second = count("PD2", kGoodsA, 9);
    EXPECT_EQ(applySheets({"PD1", "PD2"}), (QList<qint64>{first, second, b}));
    EXPECT_EQ(stockOf(kGoodsA), "9");
    EXPECT_EQ(goodsTotal(kGoodsA), "14");  // 9 here and 5 in the branch
    EXPECT_EQ(goodsTotal(kGoodsB), "4");
    EXPECT_EQ(month("2026-03"), "13|68");  // snapshot 13|64; A -3 then +2 at 4, B +1 at 8
    EXPECT_EQ(month("2026-03", kBranch), "5|20");
    EXPECT_BOOKS_BALANCED();
}

// The apply is one transaction: a statement failing at the last row leaves the stock, the
// month's rows, the rows' marker and the wizard's list as they were.
TEST_F(KcpdTest, FailingApplyWritesNothing) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    addStock(kGoodsB, kWarehouse, 3, 8);
    count("PD1", kGoodsA, 7);
    count("PD1", kGoodsB, 5);
    tick({"PD1"});
    MarkKcpdSheets();
    ExecSql(
        "create trigger fail_b before update of g_kc on jxc_goods when new.g_sn='10000002' "
        "begin select raise(abort,'goods refused'); end");
    const auto before = dumpDatabase();
    EXPECT_THROW(ApplyKcpdCorrection(), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(stockOf(kGoodsA), "10");
    EXPECT_BOOKS_BALANCED();
}

// The marker: going back or closing the wizard reopens the chosen sheets with their notes;
// a row without stock row stays out of the apply and opens again; choosing the partly
// applied sheet marks only its open row; deleting and editing leave applied rows alone.
TEST_F(KcpdTest, MarkerAcrossBackCloseAndPartlyAppliedSheet) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    const qint64 a = count("PD1", kGoodsA, 8, kWarehouse, "2026-03-05", "一号");
    const qint64 b = count("PD1", kGoodsB, 2, kWarehouse, "2026-03-05", "一号");  // no stock row
    const qint64 c = count("PD2", kGoodsA, 6, kWarehouse, "2026-03-06", "二号");

    FillKcpdChoice({}, {});
    try {
        MarkKcpdSheets();
        ADD_FAILURE() << "nothing ticked was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "请选择盘点单！");
    }
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where pd_status<>0"), "0");

    // Ticking both and going back ("上一步" releases the marker).
    tick({"PD1", "PD2"});
    EXPECT_EQ(MarkKcpdSheets(), 2);
    EXPECT_EQ(state(a) + ' ' + state(c), "2|一号 2|二号");
    Params p;
    EXPECT_TRUE(rows(KcpdSheetsSql({}, &p), p, {"gl_djh"}).isEmpty());  // not listed as open
    ReleaseKcpdMarker();
    EXPECT_EQ(state(a) + ' ' + state(b) + ' ' + state(c), "0|一号 0|一号 0|二号");

    // PD1 applied: its row without a stock row is left marked and opens again on closing.
    tick({"PD1"});
    MarkKcpdSheets();
    EXPECT_EQ(rows(KcpdDifferenceSql({}, &p), p, {"id"}), QStringList{QString::number(a)});
    EXPECT_EQ(ApplyKcpdCorrection(), QList<qint64>{a});
    ReleaseKcpdMarker();
    EXPECT_EQ(state(a) + ' ' + state(b), "1|一号 0|一号");
    EXPECT_EQ(rows(KcpdSheetsSql({}, &p), p, {"gl_djh", "spsl", "pdsl", "pd_note"}),
              (QStringList{"PD1|1|2|一号", "PD2|1|6|二号"}));

    // Choosing the partly applied sheet marks its open row only; releasing keeps it applied.
    tick({"PD1"});
    MarkKcpdSheets();
    EXPECT_EQ(state(a) + ' ' + state(b), "1|一号 2|一号");
    EXPECT_EQ(rows(KcpdMarkedRowsSql(), {}, {"id"}), QStringList{QString::number(b)});
    ReleaseKcpdMarker();
    EXPECT_EQ(state(a) + ' ' + state(b), "1|一号 0|一号");

    // Edits and deletions act on open rows only.
    EXPECT_FALSE(UpdateKcpdCount(a, 99));
    EXPECT_EQ(DeleteKcpdRow(a), 0);
    EXPECT_TRUE(UpdateKcpdCount(b, 3, true, "改"));
    EXPECT_EQ(DeleteKcpdSheet("PD1"), 1);
    EXPECT_EQ(rowOf("select group_concat(id) from jxc_kcpd where gl_djh='PD1'"),
              QStringList{QString::number(a)});
    EXPECT_EQ(rowOf("select pd_sl,kc_sl from jxc_kcpd where id=?", {a}), (QStringList{"8", "10"}));
    EXPECT_EQ(stockOf(kGoodsA), "8");
    EXPECT_BOOKS_BALANCED();
}

// The uncounted list tests the (goods, warehouse) pair: a count of an item in one warehouse
// leaves its stock in another uncounted; open sheets count for nothing yet. It lists the
// warehouses of the sheets being applied only.
TEST_F(KcpdTest, UncountedListTestsThePair) {
    addStock(kGoodsA, kWarehouse, 10, 4);
    addStock(kGoodsA, kBranch, 5, 4);
    addStock(kGoodsB, kWarehouse, 3, 8);
    addStock(kGoodsB, kBranch, 1, 8);
    addGoods("J1", "禁用", "JY", "01", true);
    addStock("J1", kWarehouse, 1, 1);
    count("PD1", kGoodsA, 10);
    count("PD2", kGoodsB, 1, kBranch);
    const QStringList fields{"g_sn", "kc_sl", "ck_name"};
    Params p;
    const QStringList both{kWarehouse, kBranch};
    EXPECT_EQ(rows(KcpdUncountedSql(both, &p), p, fields),
              (QStringList{"10000001|10|主仓库", "10000001|5|分仓库", "10000002|3|主仓库",
                           "10000002|1|分仓库"}));
    EXPECT_TRUE(rows(KcpdUncountedSql({}, &p), p, fields).isEmpty());
    // The sheet of the main warehouse chosen: the branch's stock is not its business.
    tick({"PD1"});
    MarkKcpdSheets();
    EXPECT_EQ(KcpdMarkedWarehouses(), QStringList{kWarehouse});
    EXPECT_EQ(rows(KcpdUncountedSql(KcpdMarkedWarehouses(), &p), p, fields),
              QStringList{"10000002|3|主仓库"});
    ReleaseKcpdMarker();
    tick({"PD1", "PD2"});
    MarkKcpdSheets();
    EXPECT_EQ(KcpdMarkedWarehouses(), both);
    EXPECT_EQ(rows(KcpdUncountedSql(KcpdMarkedWarehouses(), &p), p, fields),
              (QStringList{"10000001|5|分仓库", "10000002|3|主仓库"}));
    ApplyKcpdCorrection();
    EXPECT_EQ(rows(KcpdUncountedSql(both, &p), p, fields),
              (QStringList{"10000001|5|分仓库", "10000002|3|主仓库"}));
    EXPECT_BOOKS_BALANCED();
}

// The opening entry of an item may not be changed once a saved split or bundle moved it in
// the warehouse, or a count was applied to it there; open counts and split lines not yet
// saved do not lock it.
TEST_F(KcpdTest, OpeningStockLockedBySplitBundleAndAppliedCounts) {
    const OpeningEntry opening{kGoodsA, "尿素", kWarehouse, "主仓库", 10, 3};
    struct Case {
        const char* what;
        std::vector<const char*> inserts;  // "?" is the warehouse
        bool locks;
    };
    const std::vector<Case> cases = {
        {"split of the item",
         {"insert into jxc_cfd (gl_djh,ck_sn,g_sn) values ('CF1',?,'10000001')",
          "insert into jxc_cfsp (gl_djh,g_sn,cf_sl,ck_sn) values ('CF1','10000002',1,?)"},
         true},
        {"split component",
         {"insert into jxc_cfd (gl_djh,ck_sn,g_sn) values ('CF1',?,'10000002')",
          "insert into jxc_cfsp (gl_djh,g_sn,cf_sl,ck_sn) values ('CF1','10000001',1,?)"},
         true},
        {"split component not saved",
         {"insert into jxc_cfsp (gl_djh,g_sn,cf_sl,ck_sn) values ('CF9','10000001',1,?)"},
         false},
        {"bundle of the item",
         {"insert into jxc_kbd (gl_djh,ck_sn,g_sn) values ('KB1',?,'10000001')",
          "insert into jxc_kbsp (gl_djh,g_sn,kb_sl,ck_sn) values ('KB1','10000002',1,?)"},
         true},
        {"bundle component",
         {"insert into jxc_kbd (gl_djh,ck_sn,g_sn) values ('KB1',?,'10000002')",
          "insert into jxc_kbsp (gl_djh,g_sn,kb_sl,ck_sn) values ('KB1','10000001',1,?)"},
         true},
        {"bundle in another warehouse",
         {"insert into jxc_kbd (gl_djh,ck_sn,g_sn) values ('KB1','999999','10000001')",
          "insert into jxc_kbsp (gl_djh,g_sn,kb_sl,ck_sn) values ('KB1','10000002',1,'999999')"},
         false},
        {"applied count",
         {"insert into jxc_kcpd (gl_djh,g_sn,ck_sn,pd_sl,pd_status) values "
          "('PD1','10000001',?,9,1)"},
         true},
        {"open count",
         {"insert into jxc_kcpd (gl_djh,g_sn,ck_sn,pd_sl,pd_status) values "
          "('PD1','10000001',?,9,0)"},
         false},
    };
    // The opening window lists goods of a class.
    ExecSql("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('1000','化肥',0,2)");
    ExecSql("update jxc_goods set gc_sn='1000',g_jy=0 where g_sn=?", {kGoodsA});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"jxc_kcsp", "jxc_goodslist", "jxc_kcjs", "jxc_cfd", "jxc_cfsp",
                              "jxc_kbd", "jxc_kbsp", "jxc_kcpd"})
            ExecSql(QStringLiteral("delete from ") + QLatin1String(t));
        ExecSql("update jxc_goods set g_kc=0");
        ASSERT_EQ(AddOpeningStock(opening), "");
        for (const char* sql : c.inserts) {
            const QString s = QString::fromUtf8(sql);
            ExecSql(s, s.contains('?') ? Params{kWarehouse} : Params{});
        }
        EXPECT_EQ(OpeningHasBusiness(kGoodsA, kWarehouse), c.locks);
        // The opening window draws the locked rows apart by the same test.
        Params p;
        EXPECT_EQ(rows(StockRowsSql(kWarehouse, &p), p, {"g_sn", "ggsn"}),
                  QStringList{c.locks ? "10000001|10000001" : "10000001|"});
        EXPECT_EQ(CorrectOpeningStock({kGoodsA, "尿素", kWarehouse, "主仓库", 8, 3}),
                  c.locks ? kOpeningLockedText : QString());
        EXPECT_BOOKS_BALANCED();
    }
}

// A stocktake through the routines end to end makes the opening entry final.
TEST_F(KcpdTest, AppliedStocktakeLocksOpeningEntry) {
    ASSERT_EQ(AddOpeningStock({kGoodsA, "尿素", kWarehouse, "主仓库", 10, 3}), "");
    count("PD1", kGoodsA, 10);
    EXPECT_EQ(CorrectOpeningStock({kGoodsA, "尿素", kWarehouse, "主仓库", 11, 3}), "");
    applySheets({"PD1"});
    EXPECT_EQ(CorrectOpeningStock({kGoodsA, "尿素", kWarehouse, "主仓库", 12, 3}),
              kOpeningLockedText);
    EXPECT_EQ(stockOf(kGoodsA), "10");
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
