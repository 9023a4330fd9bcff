// The month rows of the stock settlement (jxc_kcjs) hold each month's stock at its end as
// the bills entered so far make it, whatever order the bills are entered in: bills posted
// through the purchase and sales postings, deleted through the customer account window's
// deletion, moved between warehouses by a transfer; read back by the stock cost report and
// the business analysis by month.

#include <QDate>

#include "accounts_fixture.h"
#include "deletion_logic.h"
#include "globals.h"
#include "kccb_logic.h"
#include "kcdb_logic.h"
#include "payables_fixture.h"
#include "posting.h"
#include "yyfx_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kWarehouse;

const QString kSecondWarehouse = QStringLiteral("100002");
// Goods A is bought and costed at 52 and sold at 60 here, so that every month's stock value
// is its quantity x 52.
constexpr double kCost = 52;
constexpr double kPrice = 60;

// The clerk's bills: a purchase of 3,000 and the sales of the quarter, 50 in October, 94
// in November and 129 in December.
struct Bill {
    const char* date;
    double qty;  // bought (the purchase) or sold
};
const Bill kPurchase = {"2026-10-14", 3000};
const Bill kSales[] = {
    {"2026-10-20", 30}, {"2026-10-28", 20}, {"2026-11-05", 24}, {"2026-11-14", 30},
    {"2026-11-25", 40}, {"2026-12-03", 34}, {"2026-12-10", 45}, {"2026-12-14", 50},
};
// The order in which the clerk catches up: the latest sales first.
const char* const kShuffled[] = {"2026-12-14", "2026-12-10", "2026-11-14", "2026-12-03",
                                 "2026-11-25", "2026-11-05", "2026-10-28", "2026-10-20"};

QString billNo(const char* prefix, const QString& date) {
    return QLatin1String(prefix) + QDate::fromString(date, Qt::ISODate).toString("yyMMdd") +
           QStringLiteral("010001");
}

class MonthStockTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        costGoodsA();
    }
    static void costGoodsA() {
        ExecSql("update jxc_goods set g_jj=? where g_sn=?", {kCost, kGoodsA});
    }

    // A receipt of qty of goods A at the cost, paid in full.
    static void purchase(const Bill& b) {
        const QString date = QLatin1String(b.date);
        PostTestReceipt(billNo("CJ", date), kGoodsA, kCost, b.qty, RoundMoney(kCost * b.qty), {},
                        date);
    }
    // A sale of qty of goods A from the warehouse at the price, paid in full.
    static void sell(const QString& date, double qty, const QString& ck = kWarehouse) {
        SalesBill b =
            saleOf(billNo("XS", date), kGoodsA, kPrice, qty, RoundMoney(kPrice * qty), {}, date);
        b.ckSn = ck;
        PostSale(b);
    }
    static double soldOn(const QString& date) {
        for (const Bill& b : kSales)
            if (date == QLatin1String(b.date)) return b.qty;
        ADD_FAILURE() << "no sale on " << date.toStdString();
        return 0;
    }
    // What the main window does when activated on 2026-12-14: the month's rows.
    static void activateOnDecember14() { EnsureStockSnapshotRows(QStringLiteral("2026-12")); }

    // Per month and warehouse: start, end, the month's sales and purchases.
    static QStringList months() {
        return rowsOf("select * from jxc_kcjs order by js_rq,ck_sn", {},
                      {"js_rq", "ck_sn", "js_qcsl", "js_qczje", "js_sl", "js_zje", "js_xssl",
                       "js_xsje", "js_xslr", "js_xscb", "js_cgsl", "js_cgje"});
    }
    // start quantity|value, end quantity|value of the month in the warehouse.
    static QStringList stockOf(const char* month, const QString& ck = kWarehouse) {
        return rowOf("select js_qcsl,js_qczje,js_sl,js_zje from jxc_kcjs where js_rq=? and ck_sn=?",
                     {QLatin1String(month), ck});
    }
    static QStringList stock(double start, double end) {
        return {MoneyText(start), MoneyText(start * kCost), MoneyText(end), MoneyText(end * kCost)};
    }
};

// The months read the same whether the bills come in date order or as the clerk catches
// up; a month made before or between months already there starts from the stock at the end
// of the month before it.
TEST_F(MonthStockTest, TheMonthsReadTheSameInAnyOrderOfEntry) {
    QStringList inDateOrder, shuffled;
    onFreshSet([&] {
        costGoodsA();
        activateOnDecember14();
        purchase(kPurchase);
        for (const Bill& b : kSales) sell(QLatin1String(b.date), b.qty);
        EXPECT_BOOKS_BALANCED();
        inDateOrder = months();
    });

    onFreshSet([&] {
        costGoodsA();
        activateOnDecember14();
        EXPECT_EQ(stockOf("2026-12"), stock(0, 0));

        // October is made before every month there: it starts from December's start.
        purchase(kPurchase);
        EXPECT_EQ(stockOf("2026-10"), stock(0, 3000));
        EXPECT_EQ(stockOf("2026-12"), stock(3000, 3000));

        sell("2026-12-14", 50);
        sell("2026-12-10", 45);
        EXPECT_EQ(stockOf("2026-12"), stock(3000, 2905));
        // November is made between October and December: it starts from October's end.
        sell("2026-11-14", 30);
        EXPECT_EQ(stockOf("2026-11"), stock(3000, 2970));
        EXPECT_EQ(stockOf("2026-12"), stock(2970, 2875));
        EXPECT_BOOKS_BALANCED();

        for (const char* date : kShuffled)
            if (QLatin1String(date) != QLatin1String("2026-12-14") &&
                QLatin1String(date) != QLatin1String("2026-12-10") &&
                QLatin1String(date) != QLatin1String("2026-11-14"))
                sell(QLatin1String(date), soldOn(QLatin1String(date)));

        EXPECT_EQ(stockOf("2026-10"), stock(0, 2950));
        EXPECT_EQ(stockOf("2026-11"), stock(2950, 2856));
        EXPECT_EQ(stockOf("2026-12"), stock(2856, 2727));
        // The month's own purchases and sales stay with the month of their bill.
        EXPECT_EQ(
            rowsOf("select * from jxc_kcjs order by js_rq", {},
                   {"js_rq", "js_cgsl", "js_cgje", "js_xssl", "js_xsje", "js_xscb", "js_xslr"}),
            QStringList({"2026-10|3000|156000|50|3000|2600|400", "2026-11|0|0|94|5640|4888|752",
                         "2026-12|0|0|129|7740|6708|1032"}));
        EXPECT_EQ(GetFirstValue("select sum(kc_sl) from jxc_kcsp"), "2727");
        EXPECT_BOOKS_BALANCED();
        shuffled = months();
    });
    EXPECT_EQ(inDateOrder.size(), 3);
    EXPECT_EQ(shuffled, inDateOrder);
}

// A deletion dated in an earlier month moves the stock of every later month; the stock
// cost report and the business analysis by month read the months so.
TEST_F(MonthStockTest, ADeletionMovesTheLaterMonthsAndTheReportsShowIt) {
    activateOnDecember14();
    purchase(kPurchase);
    for (const char* date : kShuffled) sell(QLatin1String(date), soldOn(QLatin1String(date)));

    DeleteDocument(CustomerSide(), billNo("XS", QStringLiteral("2026-11-14")), "开错单");
    EXPECT_EQ(stockOf("2026-10"), stock(0, 2950));
    EXPECT_EQ(stockOf("2026-11"), stock(2950, 2886));
    EXPECT_EQ(stockOf("2026-12"), stock(2886, 2757));
    EXPECT_BOOKS_BALANCED();

    Params params;
    const QString kccb = KccbSql({"2026-01", "2026-12", "-1", {}}, &params);
    EXPECT_EQ(rowsOf(kccb, params, {"js_rq", "sl", "zje", "xssl", "xsje", "xslr"}),
              QStringList({"2026-12|2757|143364|129|7740|1032", "2026-11|2886|150072|64|3840|512",
                           "2026-10|2950|153400|50|3000|400"}));
    params.clear();
    const QString oneWarehouse =
        KccbSql({"2026-11", "2026-12", kWarehouse, seed::kWarehouseName}, &params);
    EXPECT_EQ(rowsOf(oneWarehouse, params, {"js_rq", "ckname", "sl", "zje"}),
              QStringList({"2026-12|主仓库|2757|143364", "2026-11|主仓库|2886|150072"}));
    params.clear();
    const QString yyfx = YyfxMonthSql(2026, 10, 2026, 12, &params);
    EXPECT_EQ(rowsOf(yyfx, params, {"js_rq", "sl", "zje", "cgsl", "xssl"}),
              QStringList({"2026-12|2757|143364|0|129", "2026-11|2886|150072|0|64",
                           "2026-10|2950|153400|3000|50"}));
}

// Each warehouse starts its month from its own stock: a warehouse the month's rows lack
// (added after they were made) starts from its stock now when no later month has its row,
// and from its nearest later month's start otherwise; goods moved between warehouses move
// the later months of both.
TEST_F(MonthStockTest, AWarehouseMissingFromTheMonthStartsFromItsOwnStock) {
    activateOnDecember14();
    purchase(kPurchase);
    ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values (?,'二号仓库')", {kSecondWarehouse});

    // A transfer of 100 in November: November's rows are made with both warehouses, the
    // second one from nothing; December has no row of the second warehouse yet.
    ExecSql(
        "insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values ('DB261110010001',?,100,"
        "'admin')",
        {kGoodsA});
    TransferEntry t;
    t.billNo = QStringLiteral("DB261110010001");
    t.date = QStringLiteral("2026-11-10");
    t.ckOut = kWarehouse;
    t.ckIn = kSecondWarehouse;
    t.userSn = seed::kHandler;
    PostTransfer(t);
    EXPECT_EQ(stockOf("2026-11", kSecondWarehouse), stock(0, 100));
    EXPECT_EQ(stockOf("2026-11"), stock(3000, 2900));
    EXPECT_EQ(stockOf("2026-12"), stock(2900, 2900));
    EXPECT_TRUE(stockOf("2026-12", kSecondWarehouse).isEmpty());
    EXPECT_BOOKS_BALANCED();

    // A sale from the second warehouse in December: its December row starts from its stock.
    sell("2026-12-03", 30, kSecondWarehouse);
    EXPECT_EQ(stockOf("2026-12", kSecondWarehouse), stock(100, 70));

    // A sale from it in October, before its first month: October's row starts from
    // November's start and the sale reaches November and December.
    sell("2026-10-20", 10, kSecondWarehouse);
    EXPECT_EQ(stockOf("2026-10", kSecondWarehouse), stock(0, -10));
    EXPECT_EQ(stockOf("2026-11", kSecondWarehouse), stock(-10, 90));
    EXPECT_EQ(stockOf("2026-12", kSecondWarehouse), stock(90, 60));
    EXPECT_EQ(stockOf("2026-10"), stock(0, 3000));
    EXPECT_BOOKS_BALANCED();
}

// The later months are moved by warehouse and month through their index.
TEST_F(MonthStockTest, TheLaterMonthsAreFoundThroughTheirIndex) {
    const QStringList plan = queryPlan(
        "update jxc_kcjs set js_sl=js_sl+1 where ck_sn=? and js_rq>?", {kWarehouse, "2026-10"});
    EXPECT_TRUE(plan.join(' ').contains("ix_jxc_kcjs_ck_sn_js_rq"))
        << plan.join('\n').toStdString();
}

}  // namespace
