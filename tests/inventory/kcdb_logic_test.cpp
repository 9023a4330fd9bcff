// Posting a stock transfer: stock rows of both warehouses (the target averaged as a purchase
// would be), the goods' unchanged total, the month's settlement of both warehouses, header,
// lines and log; refusals before anything is written; one transaction.

#include "kcdb_logic.h"

#include "globals.h"
#include "posting.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kGoodsB;
using seed::kHandler;
using seed::kWarehouse;

const QString kDate = QStringLiteral("2024-03-15");
// The month key is the first seven characters of the date; the month rows are looked up by it.
const QString kMonth = QStringLiteral("2024-03");
const QString kNo = QStringLiteral("DB240315010001");

class TransferTest : public StockBillTest {
protected:
    // The entry carries no lines. PostTransfer finds them in jxc_dbsp by bill number, so they must
    // be inserted before it is called. No cost is given here: the goods move at the cost of the
    // source's stock row.
    static void line(const QString& goodsSn, double qty, const QString& billNo = kNo) {
        ExecSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values (?,?,?,?)"),
                {billNo, goodsSn, qty, curAdminName});
    }
    // A valid entry that the tests change where they need to. The note has outer blanks and
    // straight quotes on purpose: the saved header must show it trimmed and with each ' turned
    // into ‘.
    static TransferEntry entry() {
        TransferEntry e;
        e.billNo = kNo;
        e.date = kDate;
        e.ckOut = kWarehouse;
        e.ckIn = kSecondWarehouse;
        e.userSn = kHandler;
        e.note = QStringLiteral("  调往'副仓库'  ");
        return e;
    }
};

TEST_F(TransferTest, PostingTable) {
    struct Case {
        const char* name;
        // stock before: source (qty, cost), target (qty, cost) or none (qty < -1e8)
        double srcQty, srcCost, tgtQty, tgtCost;
        double moved;
        // Stock rows read as quantity|cost.
        QString src, tgt;            // stock rows after
        // Month rows read as quantity|amount. In the last case the target starts with -3 x 9 = -27
        // and receives 3 x 4 = 12, which gives 0|-15: an amount stays although the quantity is
        // zero.
        QString srcMonth, tgtMonth;  // month rows after (snapshot then the movement)
    };
    // Far below any quantity used here, so that a real negative stock such as -3 is not taken for
    // a missing row.
    const double none = -1e9;
    const QList<Case> cases = {
        // A new target row takes the source cost.
        {"new target row", 10, 4, none, 0, 3, "7|4", "3|4", "7|28", "3|12"},
        // An existing target row averages: (2 x 10 + 3 x 4) / 5 = 6.4.
        {"target averaged", 10, 4, 2, 10, 3, "7|4", "5|6.4", "7|28", "5|32"},
        // Beyond the source stock: the source goes negative through its row.
        {"source negative", 2, 4, none, 0, 5, "-3|4", "5|4", "-3|-12", "5|20"},
        // A target at -q reaches 0 and takes the line cost.
        {"target reaches zero", 10, 4, -3, 9, 3, "7|4", "0|4", "7|28", "0|-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own data, so stock, month rows and bill number start afresh. The
        // second warehouse has to be entered here, before its stock.
        const auto rows = onFreshSet([&] {
            ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                    {kSecondWarehouse, kSecondWarehouseName});
            stock(kWarehouse, kGoodsA, c.srcQty, c.srcCost);
            // A missing row and an existing one take different ways: the first is created at the
            // source cost, the second is averaged.
            if (c.tgtQty > -1e8) stock(kSecondWarehouse, kGoodsA, c.tgtQty, c.tgtCost);
            // What leaves one warehouse enters the other, so the total over both must be the same
            // after posting, even when the source goes negative.
            const double totalBefore = goodsTotal(kGoodsA);
            line(kGoodsA, c.moved);
            PostTransfer(entry());
            EXPECT_EQ(stockRow(kWarehouse, kGoodsA), c.src);
            EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsA), c.tgt);
            EXPECT_DOUBLE_EQ(goodsTotal(kGoodsA), totalBefore);
            EXPECT_EQ(monthRow(kMonth, kWarehouse), c.srcMonth);
            EXPECT_EQ(monthRow(kMonth, kSecondWarehouse), c.tgtMonth);
            EXPECT_EQ(rowOf("select ck_out,ck_in,db_dbrq,u_sn,db_note,a_name from jxc_kcdbd "
                            "where gl_djh=?",
                            {kNo}),
                      (QStringList{kWarehouse, kSecondWarehouse, kDate, kHandler,
                                   QStringLiteral("调往‘副仓库‘"), QStringLiteral("admin")}));
            EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {kNo}), 1);
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                      QStringLiteral("增加库存调拨单DB240315010001，共1种商品"));
            EXPECT_EQ(count("jxc_yyfy"), 0);
            // Counts cannot be negative, so a zero sum means that all three tables are empty.
            EXPECT_EQ(count("jxc_goodslist") + count("jxc_xjyh") + count("jxc_tempyyfx"), 0);
            EXPECT_BOOKS_BALANCED();
        });
        EXPECT_FALSE(rows.isEmpty());
    }
}

// The second line must start from the row the first one left, 2 at 7. Starting from the original 1
// at 10 it would give 3 at 6 and lose the first line.
TEST_F(TransferTest, TwoLinesOfOneItemPostOneAfterTheOther) {
    stock(kWarehouse, kGoodsA, 10, 4);
    stock(kSecondWarehouse, kGoodsA, 1, 10);
    line(kGoodsA, 1);
    line(kGoodsA, 2);
    PostTransfer(entry());
    // (1 x 10 + 1 x 4) / 2 = 7; then (2 x 7 + 2 x 4) / 4 = 5.5.
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsA), QStringLiteral("4|5.5"));
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), QStringLiteral("7|4"));
    // The logged figure counts lines, not different goods: two lines of one item give 2.
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              QStringLiteral("增加库存调拨单DB240315010001，共2种商品"));
    EXPECT_BOOKS_BALANCED();
}

// The month rows must be made from the stock before the goods move. Made afterwards, the 3 units
// would be taken off twice and the source would show 6|32 instead of 9|44.
TEST_F(TransferTest, FirstBillOfTheMonthSnapshotsTheStockBeforeMoving) {
    stock(kWarehouse, kGoodsA, 10, 4);
    stock(kWarehouse, kGoodsB, 2, 8);
    stock(kSecondWarehouse, kGoodsB, 1, 8);
    line(kGoodsA, 3);
    PostTransfer(entry());
    // Snapshot 10 x 4 + 2 x 8 = 56 in the source, 8 in the target, then the transfer.
    EXPECT_EQ(monthRow(kMonth, kWarehouse), QStringLiteral("9|44"));
    EXPECT_EQ(monthRow(kMonth, kSecondWarehouse), QStringLiteral("4|20"));
    // A second bill of the month moves the rows without a new snapshot.
    TransferEntry second = entry();
    second.billNo = QStringLiteral("DB240315010002");
    line(kGoodsB, 1, second.billNo);
    PostTransfer(second);
    // One unit of kGoodsB moves at cost 8: 9 - 1 = 8 and 44 - 8 = 36 here, 4 + 1 = 5 and 20 + 8 =
    // 28 in the target.
    EXPECT_EQ(monthRow(kMonth, kWarehouse), QStringLiteral("8|36"));
    EXPECT_EQ(monthRow(kMonth, kSecondWarehouse), QStringLiteral("5|28"));
    EXPECT_BOOKS_BALANCED();
}

// Each refused case has a single fault, so the expected message can only come from that fault.
TEST_F(TransferTest, RefusalsInOrderWriteNothing) {
    stock(kWarehouse, kGoodsA, 10, 4);
    // A third warehouse with the name of the source but its own key, to show that the comparison
    // goes by key.
    ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values ('100003',?)", {seed::kWarehouseName});
    struct Case {
        const char* name;
        std::function<void(TransferEntry*)> change;
        bool withLine;
        QString message;
    };
    const QList<Case> cases = {
        {"no line", [](TransferEntry*) {}, false, "没有调拨商品，不能保存！"},
        {"no handler", [](TransferEntry* e) { e->userSn.clear(); }, true, "请选择经办人！"},
        {"no source", [](TransferEntry* e) { e->ckOut.clear(); }, true, "请选择调出仓库！"},
        {"no target", [](TransferEntry* e) { e->ckIn.clear(); }, true, "请选择调入仓库！"},
        {"same key", [](TransferEntry* e) { e->ckIn = e->ckOut; }, true,
         "调出仓库与调入仓库不能相同！"},
        // Two warehouses of one name are two warehouses: no refusal, the goods move.
        {"same name, other key", [](TransferEntry* e) { e->ckIn = "100003"; }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused bill keeps its lines, so without this they would pile up from case to case and
        // the "no line" case would depend on its place in the list.
        ExecSql("delete from jxc_dbsp");
        if (c.withLine) line(kGoodsA, 1);
        TransferEntry e = entry();
        c.change(&e);
        // The check returns the message without throwing; an empty text means that the bill may be
        // posted.
        EXPECT_EQ(TransferRefusal(e), c.message);
        if (c.message.isEmpty()) continue;
        const auto before = dumpDatabase();
        // Caught by hand because the message is compared too: PostTransfer must refuse with the
        // same text as the check.
        try {
            PostTransfer(e);
            ADD_FAILURE() << "posted";
        } catch (const DbError& err) {
            EXPECT_EQ(err.message(), c.message);
        }
        EXPECT_EQ(dumpDatabase(), before);
    }
    // Posts the accepted case with the one line that the last round of the loop left, hence 1|4 in
    // the new warehouse.
    PostTransfer([&] {
        TransferEntry e = entry();
        e.ckIn = "100003";
        return e;
    }());
    EXPECT_EQ(stockRow("100003", kGoodsA), QStringLiteral("1|4"));
    EXPECT_BOOKS_BALANCED();
}

// A source row may go negative, but it must exist, since it supplies the cost. The line of kGoodsA
// is valid and still must not be posted alone.
TEST_F(TransferTest, ItemWithoutSourceRowIsRefusedByName) {
    stock(kWarehouse, kGoodsA, 10, 4);
    stock(kSecondWarehouse, kGoodsB, 5, 8);  // stocked elsewhere only
    line(kGoodsA, 1);
    line(kGoodsB, 1);
    const auto before = dumpDatabase();
    EXPECT_EQ(TransferRefusal(entry()),
              QStringLiteral("商品[磷肥]在调出仓库中没有库存记录，不能调拨！"));
    EXPECT_THROW(PostTransfer(entry()), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(TransferTest, FailingStatementLeavesNothingWritten) {
    stock(kWarehouse, kGoodsA, 10, 4);
    line(kGoodsA, 3);
    failLogWrites();
    // Taken after the log has been made to fail, so whatever that changes in the database is not
    // counted as written by the posting.
    const auto before = dumpDatabase();
    // The stock is sufficient and the entry valid, so the failure comes from the log write;
    // everything posted along with it has to be rolled back.
    EXPECT_THROW(PostTransfer(entry()), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(count("jxc_kcjs"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(TransferTest, SavedNumberIsNotSavedTwice) {
    stock(kWarehouse, kGoodsA, 10, 4);
    line(kGoodsA, 3);
    PostTransfer(entry());
    // The line is still stored under the number, so the refusal is not for want of goods. A second
    // posting would have brought the source down to 10 - 3 - 3 = 4.
    EXPECT_THROW(PostTransfer(entry()), DbError);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), QStringLiteral("7|4"));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(TransferTest, LongNoteIsCutTo64Characters) {
    stock(kWarehouse, kGoodsA, 10, 4);
    line(kGoodsA, 1);
    TransferEntry e = entry();
    // 80 characters, 16 over the limit: the surplus is dropped and the bill is posted, not
    // refused.
    e.note = QString(80, QLatin1Char('x'));
    PostTransfer(e);
    EXPECT_EQ(GetFirstValue("select db_note from jxc_kcdbd"), QString(64, QLatin1Char('x')));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
