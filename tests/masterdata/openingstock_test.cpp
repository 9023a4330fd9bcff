/*
 * Checks how opening stock is entered, corrected and locked, by comparing the tables behind it
 * after each call. An entry is spread over the stock row in jxc_kcsp, the item's total g_kc, the
 * month's settlement in jxc_kcjs and a movement flagged cj in jxc_goodslist, and a correction has
 * to carry all four along. An entry must exist before it can be corrected, and other business in
 * the item ends the right to correct it. The logic functions answer with a message, where an empty
 * string means success.
 */
#include <QDate>

#include "books.h"
#include "ckgl_logic.h"
#include "fixture.h"
#include "globals.h"
#include "qcjz_logic.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// The settlement is kept by month, so js_rq is matched against a key such as 2024-05.
QString month() {
    return QDate::currentDate().toString("yyyy-MM");
}

class OpeningStockTest : public AccountSetTest {
protected:
    // The base fixture has to run first, since the inserts need its account set. Both goods start
    // with no stock; only the first has a specification and a colour, which lets a test see them
    // copied into the movement.
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = "admin";
        ExecSql(
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('1000','化肥',0,2)");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_kc,g_jy,gc_sn,dw_name,gg_name,"
            "color_name) values ('10000001','尿素','NS',3,0,0,'1000','袋','50kg','白')");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_kc,g_jy,gc_sn,dw_name) values "
            "('10000002','钾肥','JF',5,0,0,'1000','袋')");
        CkInput in;
        in.name = "二号库";
        ASSERT_EQ(AddWarehouse(in, &second_), "");
    }
    // The operator's name is a global, so it is cleared to keep it from reaching the next test.
    void TearDown() override {
        curAdminName.clear();
        AccountSetTest::TearDown();
    }
    // Builds an entry for 10000001. A warehouse code other than 100001 is given the name 二号库, so
    // only the two warehouses of this fixture fit.
    OpeningEntry entry(double qty, double cost, const QString& ck = "100001") {
        return {"10000001", "尿素", ck, ck == "100001" ? "主仓库" : "二号库", qty, cost};
    }
    // Joins quantities and amounts into one string. Joined in SQL, the numbers keep their decimal
    // place, as in 10.0, while a column read alone comes back as 10. A missing row or a null
    // column makes the comparison fail.
    QString settlement(const QString& ck) {
        return GetFirstValue(
            "select js_sl||'/'||js_cgsl||'/'||js_zje||'/'||js_cgje from jxc_kcjs "
            "where js_rq=? and ck_sn=?",
            {month(), ck});
    }
    // GoodsWithoutStockSql also fills p with the values for its placeholders. The query belongs to
    // OpenSelect, so finish() ends the read here before later statements write.
    QStringList goodsWithout(const QString& ck) {
        Params p;
        QSqlQuery& q = OpenSelect(GoodsWithoutStockSql(false, &p, ck), p);
        QStringList out;
        while (q.next()) out << q.value("g_sn").toString();
        q.finish();
        return out;
    }
    QString second_;
};

TEST_F(OpeningStockTest, EntryWritesStockGoodsSettlementAndMovement) {
    ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
    EXPECT_EQ(GetFirstValue("select kc_sl||'/'||kc_cbj||'/'||kc_xssl from jxc_kcsp where g_sn="
                            "'10000001' and ck_sn='100001'"),
              "10.0/3.0/0.0");
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "10");
    // 10 pieces at 3 give the amount 30, in both pairs of columns.
    EXPECT_EQ(settlement("100001"), "10.0/10.0/30.0/30.0");
    // gl_djh stays empty for an opening entry, and gl_zje is 10 times 3. The short code,
    // specification and colour come from the goods row, since the entry does not carry them.
    EXPECT_EQ(
        GetFirstValue("select gl_flag||'|'||gl_djh||'|'||ghs_name||'|'||ghs_sn||'|'||gl_dj||'|'||"
                      "gl_sl||'|'||gl_zje||'|'||gl_lr||'|'||gl_dqkc||'|'||gl_sysl||'|'||g_jm||'|'||"
                      "gg_name||'|'||color_name||'|'||ck_name||'|'||a_name||'|'||gl_kdrq "
                      "from jxc_goodslist"),
        "cj||期初建账||3.0|10.0|30.0|0.0|0.0|10.0|NS|50kg|白|主仓库|admin|" +
            QDate::currentDate().toString("yyyy-MM-dd"));
    // The item leaves the left list of this warehouse only.
    EXPECT_EQ(goodsWithout("100001"), QStringList{"10000002"});
    EXPECT_EQ(goodsWithout(second_), (QStringList{"10000001", "10000002"}));
    // A second entry in the same warehouse is refused; one in another warehouse adds up.
    EXPECT_EQ(AddOpeningStock(entry(1, 3)), "该商品在此仓库已经建账！");
    ASSERT_EQ(AddOpeningStock(entry(2, 4, second_)), "");
    // The item's total runs over both warehouses, 10 + 2 = 12, while the settlement below counts
    // the second one alone: 2 at 4 make 8.
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "12");
    EXPECT_EQ(settlement(second_), "2.0/2.0/8.0/8.0");
    EXPECT_BOOKS_BALANCED();
}

// Quantity and cost follow different limits: a quantity must be above 0, but a cost of 0 is
// allowed. Text that is no number gets the same message as a value out of range.
TEST_F(OpeningStockTest, ZeroNegativeOrNonNumericInputIsRefused) {
    struct Case {
        const char* qty;
        const char* cost;
        const char* message;
    };
    const Case cases[] = {
        {"0", "3", "期初数量必须大于0！"},
        {"-2", "3", "期初数量必须大于0！"},
        {"abc", "3", "期初数量必须大于0！"},
        {"", "3", "期初数量必须大于0！"},
        {"5", "-1", "成本价不能小于0！"},
        {"5", "x", "成本价不能小于0！"},
        {"5", "￥1,200.50", ""},
        {"0.5", "0", ""},
    };
    for (const Case& c : cases) {
        double q = 0, k = 0;
        EXPECT_EQ(ParseOpeningInput(c.qty, c.cost, &q, &k), QString::fromUtf8(c.message))
            << c.qty << " " << c.cost;
    }
    double q = 0, k = 0;
    ParseOpeningInput("5", "￥1,200.50", &q, &k);
    // The currency sign and the thousands separator are dropped before the number is read.
    EXPECT_DOUBLE_EQ(k, 1200.5);

    // The logic tests the quantity itself and does not rely on the parser having been called; a
    // refused entry leaves neither stock nor movement behind.
    EXPECT_EQ(AddOpeningStock(entry(0, 3)), "期初数量必须大于0！");
    EXPECT_EQ(AddOpeningStock(entry(-1, 3)), "期初数量必须大于0！");
    EXPECT_EQ(count("jxc_kcsp"), 0);
    EXPECT_EQ(count("jxc_goodslist"), 0);
    ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
    EXPECT_EQ(CorrectOpeningStock(entry(0, 3)), "期初数量必须大于0！");
    EXPECT_EQ(GetFirstValue("select kc_sl from jxc_kcsp"), "10");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(OpeningStockTest, CorrectionMovesTotalsByTheDifference) {
    ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
    ASSERT_EQ(CorrectOpeningStock(entry(8, 3.5)), "");
    EXPECT_EQ(GetFirstValue("select kc_sl||'/'||kc_cbj from jxc_kcsp"), "8.0/3.5");
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "8");
    // From 10 at 3 to 8 at 3.5 the quantity falls by 2 and the amount from 30 to 28. Adding the
    // new entry on top would show 18 and 58 instead.
    EXPECT_EQ(settlement("100001"), "8.0/8.0/28.0/28.0");
    EXPECT_EQ(GetFirstValue("select gl_dj||'/'||gl_sl||'/'||gl_zje from jxc_goodslist"),
              "3.5/8.0/28.0");
    EXPECT_BOOKS_BALANCED();
}

// The statements run in the order given, as some cases need a document head, which holds the
// warehouse, and then a line, which holds the item.
struct MovementCase {
    const char* what;
    std::vector<const char*> inserts;  // ? is the warehouse code
};

TEST_F(OpeningStockTest, CorrectionIsRefusedOnceAnythingElseMovedTheItem) {
    const MovementCase cases[] = {
        {"sale movement",
         {"insert into jxc_goodslist (gl_flag,gl_djh,g_sn,ck_sn,gl_sl) values "
          "('xs','XS1','10000001',?,-2)"}},
        {"sales line",
         {"insert into jxc_lsxsd (gl_djh,ck_sn) values ('XS2',?)",
          "insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS2','10000001',1)"}},
        {"purchase line in any warehouse",
         {"insert into jxc_jhsp (j_sn,g_sn,jh_sl) values ('CJ1','10000001',1)"}},
        {"loss line",
         {"insert into jxc_bsd (gl_djh,ck_sn) values ('BS1',?)",
          "insert into jxc_bssp (gl_djh,g_sn,bs_sl) values ('BS1','10000001',1)"}},
        {"transfer in",
         {"insert into jxc_kcdbd (gl_djh,ck_out,ck_in) values ('DB1','999999',?)",
          "insert into jxc_dbsp (gl_djh,g_sn,db_sl) values ('DB1','10000001',1)"}},
        {"customer return",
         {"insert into jxc_xsthd (gl_djh,ck_sn) values ('XT1',?)",
          "insert into jxc_xsthsp (gl_djh,g_sn,th_sl) values ('XT1','10000001',1)"}},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing, otherwise the business of the previous one would already
        // lock the entry. g_kc is reset as well, because an entry adds to it.
        for (const char* t :
             {"jxc_kcsp", "jxc_goodslist", "jxc_lsxsd", "jxc_lsxssp", "jxc_jhsp", "jxc_bsd",
              "jxc_bssp", "jxc_kcdbd", "jxc_dbsp", "jxc_xsthd", "jxc_xsthsp"})
            ExecSql(QStringLiteral("delete from ") + QLatin1String(t));
        ExecSql("update jxc_goods set g_kc=0");
        ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
        // The entry's own cj movement does not count as business, so the lock seen below comes
        // from the inserted rows.
        EXPECT_FALSE(OpeningHasBusiness("10000001", "100001"));
        for (const char* sql : c.inserts) {
            const QString s = QString::fromUtf8(sql);
            // A value is bound only where the statement has a placeholder; the purchase line and
            // the document lines have none.
            ExecSql(s, s.contains('?') ? Params{"100001"} : Params{});
        }
        EXPECT_TRUE(OpeningHasBusiness("10000001", "100001"));
        EXPECT_EQ(CorrectOpeningStock(entry(8, 3.5)), kOpeningLockedText);
        // A refused correction must leave the stock row and the cj movement untouched.
        EXPECT_EQ(GetFirstValue("select kc_sl||'/'||kc_cbj from jxc_kcsp"), "10.0/3.0");
        EXPECT_EQ(GetFirstValue("select gl_sl from jxc_goodslist where gl_flag='cj'"), "10");
    }
}

TEST_F(OpeningStockTest, MovementInAnotherWarehouseDoesNotLockTheEntry) {
    ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
    ASSERT_EQ(AddOpeningStock(entry(5, 3, second_)), "");
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,g_sn,ck_sn,gl_sl) values "
        "('xs','XS1','10000001',?,-2)",
        {second_});
    // The sale lies in the second warehouse, so the first may still go from 10 to 12 while the
    // second is locked.
    EXPECT_EQ(CorrectOpeningStock(entry(12, 3)), "");
    EXPECT_EQ(CorrectOpeningStock(entry(6, 3, second_)), kOpeningLockedText);
}

TEST_F(OpeningStockTest, StockRowsMarkItemsWithBusiness) {
    ASSERT_EQ(AddOpeningStock(entry(10, 3)), "");
    ASSERT_EQ(AddOpeningStock({"10000002", "钾肥", "100001", "主仓库", 1, 5}), "");
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl) values ('CJ1','10000002',1)");
    Params p;
    QSqlQuery& q = OpenSelect(StockRowsSql("100001", &p), p);
    QStringList marks;
    while (q.next()) marks << q.value("g_sn").toString() + "=" + q.value("ggsn").toString();
    q.finish();
    // ggsn repeats the item code where business exists and is empty otherwise. The purchase line
    // names no warehouse, yet it marks 10000002 in this one.
    EXPECT_EQ(marks, (QStringList{"10000001=", "10000002=10000002"}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
