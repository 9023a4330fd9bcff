// The stock-bill layer: renumbering on a date change in one transaction, stale scratch rows
// kept out of a bill, picked lines priced and copied, line changes, quantity checks.

#include "stock_bill_logic.h"

#include "bsby_logic.h"
#include "globals.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // g_jj 5
using seed::kGoodsB;  // g_jj 8

// Adds nothing to StockBillTest; it only gives these tests a suite name of their own.
class StockBillLayerTest : public StockBillTest {};

TEST_F(StockBillLayerTest, RenumberingMovesTheLinesToTheDatesNextNumber) {
    // The scenario is driven wholly by each kind's prefix, tables and quantity column, so the
    // three bill kinds are held to the same numbering rule.
    for (const StockBillKind* kind : {&TransferBillKind(), &LossBillKind(), &OverflowBillKind()}) {
        SCOPED_TRACE(kind->prefix.toStdString());
        const QString old = kind->prefix + QStringLiteral("240315010001");
        // Table and column names are joined into the statement because SQL parameters can stand
        // only for values.
        ExecSql(QStringLiteral("insert into ") + kind->lineTable +
                    QStringLiteral(" (gl_djh,g_sn,") + kind->qtyColumn +
                    QStringLiteral(") values (?,?,2)"),
                {old, kGoodsA});
        // A saved bill of the new day takes its number: the next one is drawn.
        ExecSql(QStringLiteral("insert into ") + kind->headerTable +
                    QStringLiteral(" (gl_djh) values (?)"),
                {QString(kind->prefix + QStringLiteral("240401010001"))});
        // The date 2024-04-01 becomes 240401 in the number; the header ending in 0001 is already
        // saved, so the result ends in 0002.
        const QString next = RenumberStockBill(*kind, old, QStringLiteral("2024-04-01"));
        EXPECT_EQ(next, kind->prefix + QStringLiteral("240401010002"));
        // One line under the new number and none under the old shows that it was moved, not
        // copied.
        EXPECT_EQ(StockBillLineCount(*kind, next), 1);
        EXPECT_EQ(StockBillLineCount(*kind, old), 0);
        // Back to the first day: that day's next free number again.
        EXPECT_EQ(RenumberStockBill(*kind, next, QStringLiteral("2024-03-15")), old);
        EXPECT_EQ(StockBillLineCount(*kind, old), 1);
    }
}

TEST_F(StockBillLayerTest, FailedRenumberingMovesNothing) {
    const StockBillKind& kind = LossBillKind();
    const QString old = QStringLiteral("BS240315010001");
    ExecSql("insert into jxc_bssp (gl_djh,g_sn,bs_sl) values (?,?,1)", {old, kGoodsA});
    // The snapshot is taken before the trigger exists, and the trigger is dropped before the
    // comparison, so only changes made by the two failed calls could show.
    const auto before = dumpDatabase();
    EXPECT_THROW(RenumberStockBill(kind, old, QStringLiteral("2024-13-45")), DbError);
    // Here the date is valid and the failure comes from the update of the lines itself, so
    // anything written before that point has to be rolled back too.
    ExecSql("create trigger no_move before update on jxc_bssp begin select raise(abort,'no'); end");
    EXPECT_THROW(RenumberStockBill(kind, old, QStringLiteral("2024-04-01")), DbError);
    ExecSql("drop trigger no_move");
    EXPECT_EQ(dumpDatabase(), before);
}

TEST_F(StockBillLayerTest, PickingStartsOnAnEmptyScratchList) {
    // Rows another picker or an import left behind.
    ExecSql(
        "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
        "values (?,9,4,36,1,'admin')",
        {kGoodsB});
    // This has to run before the first line is added: the leftover kGoodsB row would otherwise be
    // copied as a second bill line.
    StartStockPicking();
    // No price is passed: the line takes the goods' g_jj of 5, giving 3 x 5 = 15, and the note
    // loses its outer blanks.
    AddStockScratchLine(kGoodsA, 3, QStringLiteral(" 受潮 "));
    EXPECT_EQ(ScratchToStockBill(LossBillKind(), QStringLiteral("BS240315010001")), 1);
    EXPECT_EQ(dumpTable("jxc_bssp", {"id"}),
              QStringList{"gl_djh=BS240315010001|g_sn=10000001|bs_sl=3|bs_dj=5|bs_zje=15|"
                          "bs_note=受潮|a_name=admin"});
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}

TEST_F(StockBillLayerTest, TransferPickingCopiesQuantitiesInPickingOrder) {
    StartStockPicking();
    AddStockScratchLine(kGoodsB, 2);
    AddStockScratchLine(kGoodsA, 1);
    AddStockScratchLine(kGoodsB, 4);  // picked twice: two lines
    EXPECT_EQ(ScratchToStockBill(TransferBillKind(), QStringLiteral("DB240315010001")), 3);
    QStringList lines;
    // Ordering by id gives the order of insertion, which must match the picking order and not the
    // order of the goods codes.
    QSqlQuery& q = OpenSelect("select g_sn,db_sl from jxc_dbsp order by id");
    while (q.next()) lines << ValueText(q.value(0)) + "x" + ValueText(q.value(1));
    q.finish();
    EXPECT_EQ(lines, (QStringList{"10000002x2", "10000001x1", "10000002x4"}));
    EXPECT_THROW(ScratchToStockBill(TransferBillKind(), QString()), DbError);
}

TEST_F(StockBillLayerTest, ChangingALineKeepsItsAmountPriceTimesQuantity) {
    ExecSql(
        "insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note) "
        "values ('BS240315010001',?,2,4,8,'')",
        {kGoodsA});
    const qint64 id = GetFirstValue("select id from jxc_bssp").toLongLong();
    // The amount uses the line's stored price of 4, so 5 x 4 = 20; the goods' own g_jj of 5 would
    // give 25. The note is trimmed and its ASCII apostrophe replaced by ‘.
    UpdateStockBillLine(LossBillKind(), id, 5, QStringLiteral(" 瓶子'碎了 "));
    EXPECT_EQ(rowOf("select bs_sl,bs_zje,bs_note from jxc_bssp"),
              (QStringList{"5", "20", "瓶子‘碎了"}));
    EXPECT_DOUBLE_EQ(FillLossOverflowConfirm(LossOverflow::Loss, "BS240315010001"), 20);
    EXPECT_THROW(UpdateStockBillLine(LossBillKind(), id, -1), DbError);
    EXPECT_THROW(UpdateStockBillLine(LossBillKind(), id, 2.5), DbError);
    // Both refused quantities, the negative and the fractional one, leave the earlier 5 in place.
    EXPECT_EQ(GetFirstValue("select bs_sl from jxc_bssp"), QStringLiteral("5"));
}

TEST(StockQuantity, WholeNumbersAboveZero) {
    struct Case {
        const char* text;
        QString refusal;
        double qty;
    };
    // The caller supplies the wording for empty, zero and negative input; the other refusals have
    // fixed texts.
    const QString notPositive = kLossQtyRefusal;
    // "nan" needs its own case because Qt's number parsing accepts it as a double.
    const QList<Case> cases = {
        {"3", "", 3},
        {" 12 ", "", 12},
        {"", notPositive, 0},
        {"0", notPositive, 0},
        {"-2", notPositive, 0},
        {"2.5", "数量必须为整数", 0},
        {"abc", "数量必须为整数", 0},
        {"nan", "数量必须为整数", 0},
        {"2000000000", "数量超出范围（绝对值不能超过1000000000）", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double qty = 0;
        // An empty return value means the text was accepted; a refused one must leave qty at 0.
        EXPECT_EQ(CheckStockQuantity(QString::fromUtf8(c.text), notPositive, &qty), c.refusal);
        EXPECT_DOUBLE_EQ(qty, c.qty);
    }
}

}  // namespace
