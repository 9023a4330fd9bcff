// Posting loss and overflow bills: the stock row (a missing one created at the line's price),
// the goods' total, the month's settlement at the row's average cost, the expense or income
// row for the bill's value, header, lines and log; the confirmation's rows; refusals and one
// transaction.

#include "bsby_logic.h"

#include "globals.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // g_jj 5
using seed::kGoodsB;  // g_jj 8
using seed::kHandler;
using seed::kWarehouse;

const QString kDate = QStringLiteral("2024-03-15");
const QString kMonth = QStringLiteral("2024-03");

class LossOverflowTest : public StockBillTest {
protected:
    static QString number(LossOverflow kind) {
        return kind == LossOverflow::Loss ? QStringLiteral("BS240315010001")
                                          : QStringLiteral("BY240315010001");
    }
    static void line(LossOverflow kind, const QString& goodsSn, double qty, double price,
                     const QString& note = {}) {
        const StockBillKind& k = LossOverflowKind(kind);
        ExecSql(QStringLiteral("insert into ") + k.lineTable + QStringLiteral(" (gl_djh,g_sn,") +
                    k.qtyColumn + "," + k.priceColumn + "," + k.amountColumn + "," + k.noteColumn +
                    QStringLiteral(",a_name) values (?,?,?,?,?,?,?)"),
                {number(kind), goodsSn, qty, price, RoundMoney(qty * price), note, curAdminName});
    }
    static LossOverflowEntry entry(LossOverflow kind) {
        LossOverflowEntry e;
        e.kind = kind;
        e.billNo = number(kind);
        e.date = kDate;
        e.ckSn = kWarehouse;
        e.userSn = kHandler;
        e.note = QStringLiteral(" 破损 ");
        return e;
    }
};

TEST_F(LossOverflowTest, PostingTable) {
    struct Case {
        const char* name;
        LossOverflow kind;
        bool stocked;  // a stock row of 10 at cost 10 before
        double qty, price;
        QString row;          // stock row after
        double total;         // g_kc after
        QString month;        // month row after
        QStringList expense;  // fy_lx, fy_je, fy_note, fy_sc, u_sn, fy_rq; empty for none
    };
    const QList<Case> cases = {
        // Priced at 12.5 against an average cost of 10: the settlement moves at 10, the
        // expense carries the bill's value.
        {"loss",
         LossOverflow::Loss,
         true,
         3,
         12.5,
         "7|10",
         7,
         "7|70",
         {"商品报损支出", "-37.5", "报损单BS240315010001成本差额", "费用", kHandler, kDate}},
        {"overflow",
         LossOverflow::Overflow,
         true,
         3,
         12.5,
         "13|10",
         13,
         "13|130",
         {"商品报溢收入", "37.5", "报溢单BY240315010001成本差额", "收入", kHandler, kDate}},
        // Lines at g_jj 0 write no expense.
        {"loss at price 0", LossOverflow::Loss, true, 3, 0, "7|10", 7, "7|70", {}},
        // A loss of an item the warehouse does not stock: a negative row at the line price.
        {"loss creates row",
         LossOverflow::Loss,
         false,
         3,
         12.5,
         "-3|12.5",
         -3,
         "-3|-37.5",
         {"商品报损支出", "-37.5", "报损单BS240315010001成本差额", "费用", kHandler, kDate}},
        {"overflow creates row",
         LossOverflow::Overflow,
         false,
         2,
         4,
         "2|4",
         2,
         "2|8",
         {"商品报溢收入", "8", "报溢单BY240315010001成本差额", "收入", kHandler, kDate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            if (c.stocked) stock(kWarehouse, kGoodsA, 10, 10);
            line(c.kind, kGoodsA, c.qty, c.price, QStringLiteral("行备注"));
            PostLossOverflow(entry(c.kind));
            EXPECT_EQ(stockRow(kWarehouse, kGoodsA), c.row);
            EXPECT_DOUBLE_EQ(goodsTotal(kGoodsA), c.total);
            EXPECT_EQ(monthRow(kMonth, kWarehouse), c.month);
            const StockBillKind& k = LossOverflowKind(c.kind);
            EXPECT_EQ(rowOf(QStringLiteral("select ck_sn,") + k.dateColumn +
                            QStringLiteral(",u_sn,a_name from ") + k.headerTable),
                      (QStringList{kWarehouse, kDate, kHandler, "admin"}));
            EXPECT_EQ(GetFirstValue(QStringLiteral("select ") +
                                    (c.kind == LossOverflow::Loss ? "bs_note" : "by_note") +
                                    QStringLiteral(" from ") + k.headerTable),
                      QStringLiteral("破损"));
            EXPECT_EQ(rowOf("select fy_lx,fy_je,fy_note,fy_sc,u_sn,fy_rq from jxc_yyfy"),
                      c.expense);
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                      QStringLiteral("增加") + LossOverflowName(c.kind) + QStringLiteral("单") +
                          number(c.kind) + QStringLiteral("，共1种商品"));
            EXPECT_EQ(count("jxc_goodslist") + count("jxc_xjyh") + count("jxc_tempyyfx"), 0);
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(LossOverflowTest, FirstBillOfTheMonthSnapshotsTheStockBeforeMoving) {
    stock(kWarehouse, kGoodsA, 10, 10);
    stock(kWarehouse, kGoodsB, 4, 8);
    stock(kSecondWarehouse, kGoodsB, 1, 8);
    line(LossOverflow::Loss, kGoodsB, 2, 8);
    PostLossOverflow(entry(LossOverflow::Loss));
    // 10 x 10 + 4 x 8 = 132 before, then 2 x 8 off; the other warehouse as it stood.
    EXPECT_EQ(monthRow(kMonth, kWarehouse), QStringLiteral("12|116"));
    EXPECT_EQ(monthRow(kMonth, kSecondWarehouse), QStringLiteral("1|8"));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(LossOverflowTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(LossOverflowEntry*)> change;
        double qty;  // 0: no line
        QString message;
    };
    const QList<Case> cases = {
        {"no line", [](LossOverflowEntry*) {}, 0, "请选择商品！"},
        {"no handler", [](LossOverflowEntry* e) { e->userSn.clear(); }, 2, "请选择经办人！"},
        {"no warehouse", [](LossOverflowEntry* e) { e->ckSn.clear(); }, 2, "请选择仓库！"},
        // A negative loss would be a gain.
        {"negative quantity", [](LossOverflowEntry*) {}, -2, "数量不能为0，重新输入！"},
    };
    stock(kWarehouse, kGoodsA, 10, 10);
    for (LossOverflow kind : {LossOverflow::Loss, LossOverflow::Overflow})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ExecSql("delete from jxc_bssp");
            ExecSql("delete from jxc_bysp");
            if (c.qty != 0) line(kind, kGoodsA, c.qty, 5);
            LossOverflowEntry e = entry(kind);
            c.change(&e);
            EXPECT_EQ(LossOverflowRefusal(e), c.message);
            const auto before = dumpDatabase();
            EXPECT_THROW(PostLossOverflow(e), DbError);
            EXPECT_EQ(dumpDatabase(), before);
        }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(LossOverflowTest, FailingStatementLeavesNothingWritten) {
    stock(kWarehouse, kGoodsA, 10, 10);
    line(LossOverflow::Overflow, kGoodsA, 3, 12.5);
    failLogWrites();
    const auto before = dumpDatabase();
    EXPECT_THROW(PostLossOverflow(entry(LossOverflow::Overflow)), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(LossOverflowTest, ConfirmationListsStockBeforeAndAfter) {
    stock(kWarehouse, kGoodsA, 10, 10);
    stock(kSecondWarehouse, kGoodsA, 5, 10);
    line(LossOverflow::Loss, kGoodsA, 3, 12.5);
    line(LossOverflow::Loss, kGoodsB, 1, 8);
    ExecSql("insert into jxc_cfsptmp (g_sn,g_name) values ('old','left over')");
    EXPECT_DOUBLE_EQ(FillLossOverflowConfirm(LossOverflow::Loss, number(LossOverflow::Loss)), 45.5);
    // The goods' totals over all warehouses, before and after.
    EXPECT_EQ(dumpTable("jxc_cfsptmp", {"id", "tmp_rksl", "tmp_rkje"}),
              (QStringList{"g_sn=10000001|g_name=尿素|tmp_cksl=3|tmp_ckje=12.5|tmp_currkc=15|"
                           "tmp_kc=12",
                           "g_sn=10000002|g_name=磷肥|tmp_cksl=1|tmp_ckje=8|tmp_currkc=0|"
                           "tmp_kc=-1"}));
    EXPECT_EQ(count("jxc_bsd"), 0);
}

}  // namespace
