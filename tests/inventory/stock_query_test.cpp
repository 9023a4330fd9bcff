// The query statements of the transfer and the loss and overflow pages: period bounds, the
// three filters, the stocktaking choice with a note that is null, and the joins that leave
// out bills whose handler is gone.

#include <QSqlQuery>

#include "bsby_query_logic.h"
#include "kcdb_query_logic.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kGoodsB;
using seed::kHandler;
using seed::kWarehouse;

// Builds the page queries for transfers and for loss and overflow bills, runs them on a few March
// 2024 bills and compares bill numbers, sums and order. The fixture supplies the transfers, while
// the loss test writes its own bills. Each query object is narrowed one filter at a time and
// handed to the bill, summary and detail builders, so that the three tables of a page are checked
// against the same choice. The helper here collects one field of a result in row order, which
// makes the sorting part of each comparison.
QStringList column(const QString& sql, const Params& params, const char* field) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) out << ValueText(q.value(field));
    // OpenSelect hands back a reference to a query owned elsewhere, so the result is closed here
    // instead of being left open.
    q.finish();
    return out;
}

class StockBillQueryTest : public StockBillTest {
protected:
    // The second handler gives the handler filter something to tell apart from the seed's 100002.
    void SetUp() override {
        StockBillTest::SetUp();
        ExecSql("insert into jxc_user (u_sn,u_name,u_kc) values ('100009','赵六',1)");
        // The two numbers are the quantities of goods A and goods B; a 0 writes no line for that
        // item.
        const auto transfer = [](const char* no, const char* out, const char* in, const char* user,
                                 const char* date, double a, double b) {
            ExecSql(
                "insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,db_note,a_name) "
                "values (?,?,?,?,?,'','admin')",
                {no, out, in, date, user});
            if (a > 0)
                ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values (?,?,?)",
                        {no, kGoodsA, a});
            if (b > 0)
                ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values (?,?,?)",
                        {no, kGoodsB, b});
        };
        // The first three bills fall on the first day of March, its last day and the day after, so
        // a bound that is off by one day changes the expected lists.
        transfer("DB240301010001", "100001", "100002", "100002", "2024-03-01", 2, 1);
        transfer("DB240331010001", "100002", "100001", "100009", "2024-03-31", 3, 0);
        transfer("DB240401010001", "100001", "100002", "100002", "2024-04-01", 5, 0);
        // Its handler is deleted below: gone from bills and lines, counted in the summary.
        transfer("DB240315010001", "100001", "100002", "100010", "2024-03-15", 7, 0);
    }
    // The filters left unset here do not restrict the result; a case sets the one it needs.
    static TransferQuery march() {
        TransferQuery q;
        q.date1 = "2024-03-01";
        q.date2 = "2024-03-31";
        return q;
    }
};

TEST_F(StockBillQueryTest, TransferFormsAndFilters) {
    struct Case {
        const char* name;
        std::function<void(TransferQuery*)> change;
        QStringList bills;    // 单据表, newest first
        QStringList sums;     // 汇总表: g_sn=sl
        QStringList details;  // 明细表: gl_djh
    };
    // The unfiltered sum of A is 2 + 3 + 7 = 12, and for target 100002 it is 2 + 7 = 9; the 7
    // comes from the bill that the other two tables leave out. DB240301010001 appears twice in the
    // details because it has a line for A and one for B.
    const QList<Case> cases = {
        {"period, end day included",
         [](TransferQuery*) {},
         {"DB240331010001", "DB240301010001"},
         {"10000001=12", "10000002=1"},
         {"DB240331010001", "DB240301010001", "DB240301010001"}},
        {"source",
         [](TransferQuery* q) { q->ckOut = "100002"; },
         {"DB240331010001"},
         {"10000001=3"},
         {"DB240331010001"}},
        {"target",
         [](TransferQuery* q) { q->ckIn = "100002"; },
         {"DB240301010001"},
         {"10000001=9", "10000002=1"},
         {"DB240301010001", "DB240301010001"}},
        {"handler",
         [](TransferQuery* q) { q->userSn = "100009"; },
         {"DB240331010001"},
         {"10000001=3"},
         {"DB240331010001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again from march() keeps one case's filter out of the next.
        TransferQuery q = march();
        c.change(&q);
        Params p1, p2, p3;
        EXPECT_EQ(column(TransferBillsSql(q, &p1), p1, "gl_djh"), c.bills);
        QStringList sums;
        // Two fields are read from each row, so the loop is written out instead of using column().
        QSqlQuery& s = OpenSelect(TransferSummarySql(q, &p2), p2);
        while (s.next()) sums << ValueText(s.value("g_sn")) + "=" + ValueText(s.value("sl"));
        s.finish();
        EXPECT_EQ(sums, c.sums);
        EXPECT_EQ(column(TransferDetailsSql(q, &p3), p3, "gl_djh"), c.details);
    }
    Params p;
    EXPECT_EQ(column(TransferGoodsLinesSql(march(), kGoodsA, &p), p, "gl_djh"),
              (QStringList{"DB240331010001", "DB240301010001"}));
    EXPECT_EQ(column(TransferBillLinesSql(), {"DB240301010001"}, "g_sn"),
              (QStringList{kGoodsA, kGoodsB}));
    // The header carries the warehouse names, not the codes stored on the bill.
    const TransferVoucherHeader h = ReadTransferVoucherHeader("DB240301010001");
    EXPECT_EQ(QStringList({h.ckOut, h.ckIn, h.date}),
              (QStringList{seed::kWarehouseName, kSecondWarehouseName, "2024-03-01"}));
    // 2 x 7 + 1 x 11 at the sale prices.
    EXPECT_DOUBLE_EQ(TransferVoucherAmount("DB240301010001"), 25);
}

TEST_F(StockBillQueryTest, LossStocktakingFilterTreatsNullNoteAsEmpty) {
    const auto bill = [](const char* no, const QVariant& note, const char* date) {
        ExecSql(
            "insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,a_name) "
            "values (?,?,?,?,?,'admin')",
            {no, kWarehouse, date, kHandler, note});
        ExecSql(
            "insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note) "
            "values (?,?,2,5,10,'')",
            {no, kGoodsA});
    };
    // A typed null writes SQL null to the note. Comparing null with a text gives neither true nor
    // false in SQL, so without special handling this bill would drop out of both choices.
    bill("BS240301010001", QVariant(QMetaType(QMetaType::QString)), "2024-03-01");
    bill("BS240302010001", "", "2024-03-02");
    bill("BS240303010001", "盘点库存报损", "2024-03-03");
    // The date is 31 March although the number suggests the 4th.
    bill("BS240304010001", "其他", "2024-03-31");
    LossOverflowQuery q;
    q.date1 = "2024-03-01";
    q.date2 = "2024-03-31";
    // False does not mean all bills: it selects those without the stocktaking note, so the two
    // choices divide the four bills into three and one.
    for (bool only : {false, true}) {
        SCOPED_TRACE(only);
        q.stocktakingOnly = only;
        const QStringList expected =
            only ? QStringList{"BS240303010001"}
                 : QStringList{"BS240304010001", "BS240302010001", "BS240301010001"};
        Params p1, p2, p3;
        EXPECT_EQ(column(LossOverflowBillsSql(q, &p1), p1, "gl_djh"), expected);
        EXPECT_EQ(column(LossOverflowDetailsSql(q, &p3), p3, "gl_djh"), expected);
        // Each bill has one line of 2, which gives 3 x 2 = 6 for the others and 2 for stocktaking.
        EXPECT_EQ(column(LossOverflowSummarySql(q, &p2), p2, "sl"), QStringList{only ? "2" : "6"});
        Params p4;
        EXPECT_EQ(column(LossOverflowGoodsLinesSql(q, kGoodsA, &p4), p4, "gl_djh").size(),
                  expected.size());
    }
    // Warehouse and handler filters; the overflow kind reads its own tables.
    q.stocktakingOnly = false;
    q.ckSn = kSecondWarehouse;
    Params p;
    EXPECT_TRUE(column(LossOverflowBillsSql(q, &p), p, "gl_djh").isEmpty());
    // The warehouse is cleared before the kind changes; otherwise the old filter alone would
    // explain an empty result.
    q.ckSn.clear();
    // No overflow bill exists, so reading the loss tables by mistake would show three bills here.
    q.kind = LossOverflow::Overflow;
    Params po;
    EXPECT_TRUE(column(LossOverflowBillsSql(q, &po), po, "gl_djh").isEmpty());
    EXPECT_EQ(ReadLossOverflowHeader(LossOverflow::Loss, "BS240303010001").note,
              QStringLiteral("盘点库存报损"));
}

}  // namespace
