#include <QStringList>
#include <functional>

#include "account_side_logic.h"
#include "deletion_logic.h"
#include "lending_fixture.h"
#include "posting.h"
#include "spxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class LentSaleTest : public LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        // A saved bill with goods A 10 and goods B 5; goods B given back whole already.
        jh_ = NextLendBillNo();
        pick(jh_, {{seed::kGoodsA, 10}, {seed::kGoodsB, 5}});
        SaveLendBill(bill(jh_, seed::kWarehouse));
        open_ = lines(jh_)[0];
        closed_ = lines(jh_)[1];
        SaveGiveBack(giveBack(closed_, 5));
    }
    QString jh_;
    qint64 open_ = 0, closed_ = 0;
};

// Every refusal of a give-back and of a sale: its message, and nothing written.
TEST_F(LentSaleTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(GiveBack*)> giveBack;  // null: a sale case
        std::function<void(LentGoodsSale*)> sale;
        QString message;
    };
    const qint64 open = open_, closed = closed_;
    const QList<Case> cases = {
        {"give back 0", [](GiveBack* g) { g->qty = 0; }, {}, "数量不能为0，重新输入！"},
        {"give back negative", [](GiveBack* g) { g->qty = -2; }, {}, "数量不能为负数，重新输入！"},
        {"give back above open",
         [](GiveBack* g) { g->qty = 11; },
         {},
         "还货数量不能大于借货数量！"},
        {"give back closed row",
         [closed](GiveBack* g) {
             g->lendId = closed;
             g->qty = 1;
         },
         {},
         "还货数量不能大于借货数量！"},
        {"give back no handler", [](GiveBack* g) { g->userSn.clear(); }, {}, "请选择经办人！"},
        {"give back no number",
         [](GiveBack* g) { g->qty = std::nan(""); },
         {},
         "还货数量必须为数字！"},
        {"sell closed row",
         {},
         [closed](LentGoodsSale* s) { s->lendId = closed; },
         "该借货商品已经全部归还，不能转销售！"},
        {"sell no handler", {}, [](LentGoodsSale* s) { s->userSn.clear(); }, "请选择经办人！"},
        {"sell no account", {}, [](LentGoodsSale* s) { s->account.clear(); }, "请选择收款账户！"},
        {"sell unknown account",
         {},
         [](LentGoodsSale* s) { s->account = "保险柜"; },
         "请选择收款账户！"},
        {"sell negative paid", {}, [](LentGoodsSale* s) { s->paid = -1; }, "实付金额不能为负数！"},
        {"sell negative price",
         {},
         [](LentGoodsSale* s) { s->price = -0.5; },
         "销售单价不能为负数！"},
        {"sell price no number",
         {},
         [](LentGoodsSale* s) { s->price = std::nan(""); },
         "销售单价必须为数字！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = dumpDatabase();
        try {
            if (c.giveBack) {
                GiveBack g = giveBack(open, 1);
                c.giveBack(&g);
                EXPECT_EQ(GiveBackRefusal(g), c.message);
                SaveGiveBack(g);
            } else {
                LentGoodsSale s = sale(open, 7, 70);
                c.sale(&s);
                EXPECT_EQ(LentGoodsSaleRefusal(s), c.message);
                SaveLentGoodsSale(s);
            }
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(dumpDatabase(), before);
    }
    expectBooks();
}

// A failing movement row leaves nothing of the sale; a working line left under its
// number is not posted with it.
TEST_F(LentSaleTest, SaleIsOneTransaction) {
    const auto before = dumpDatabase();
    ExecSql(
        "create trigger fail_movement before insert on jxc_goodslist "
        "begin select raise(abort,'movement refused'); end");
    const auto withTrigger = dumpDatabase();
    EXPECT_THROW(SaveLentGoodsSale(sale(open_, 7, 70)), DbError);
    EXPECT_EQ(dumpDatabase(), withTrigger);
    ExecSql("drop trigger fail_movement");
    EXPECT_EQ(dumpDatabase(), before);

    LentGoodsSale s = sale(open_, 7, 30, seed::kAccount);
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dzl,ls_dj,ls_sl,ls_zje,ls_zhje) "
        "values (?,?,'admin',1,11,9,99,99)",
        {s.billNo, seed::kGoodsB});
    const QString xs = SaveLentGoodsSale(s);
    EXPECT_EQ(xs, s.billNo);
    EXPECT_EQ(rowsOf("select g_sn,ls_sl from jxc_lsxssp where gl_djh=?", {xs}, {"g_sn", "ls_sl"}),
              QStringList{seed::kGoodsA + "|10"});
    EXPECT_EQ(
        rowsOf("select g_sn,gl_sl,gl_zje from jxc_goodslist", {}, {"g_sn", "gl_sl", "gl_zje"}),
        QStringList{seed::kGoodsA + "|10|70"});
    EXPECT_EQ(rowOf("select kh_lwje from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              QStringList{"40"});

    // The same number again: it has a posted sale now, so a fresh one is drawn.
    const qint64 again = lines(jh_)[0];
    ExecSql("update jxc_jhgl set jh_sl=2 where id=?", {again});
    ExecSql("update jxc_goods set g_kc=g_kc-2 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_kcsp set kc_sl=kc_sl-2 where g_sn=? and ck_sn='100001'", {seed::kGoodsA});
    LentGoodsSale second = sale(again, 7, 14, seed::kAccount);
    second.billNo = xs;
    EXPECT_EQ(SaveLentGoodsSale(second), "XS260310010002");
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Deleting a sale of lent goods in the customer account window undoes its posting and
// reopens the lend row.
TEST_F(LentSaleTest, DeletionRestoresLendRowAndBooks) {
    const QStringList tables = {"jxc_jhgl",  "jxc_kcsp",   "jxc_goods",     "jxc_yhzh", "jxc_xjyh",
                                "jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_khfk"};
    QMap<QString, QStringList> before;
    for (const QString& t : tables) before.insert(t, dumpTable(t));
    const QStringList customer =
        rowOf("select kh_lwje from jxc_khxx where kh_sn=?", {seed::kCustomer});

    // Sold at 7 with 30 paid into the bank.
    const QString xs = SaveLentGoodsSale(sale(open_, 7, 30));
    ASSERT_TRUE(IsLentGoodsSale(xs));
    EXPECT_EQ(DeletionTextsOf(CustomerSide(), xs).title, "即将删除借货转销售单：");
    EXPECT_EQ(DeletionRefusal(CustomerSide(), xs), "");
    DeleteDocument(CustomerSide(), xs, "开错单");

    for (const QString& t : tables) EXPECT_EQ(dumpTable(t), before.value(t)) << t.toStdString();
    EXPECT_EQ(rowOf("select kh_lwje from jxc_khxx where kh_sn=?", {seed::kCustomer}), customer);
    EXPECT_EQ(
        rowOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?", {kToday}),
        QStringList({"0", "0", "0", "0"}));
    // The month holds the warehouse's stock with the 10 of goods A still lent out, at their
    // average cost 6: they left the month's stock with the sale, and come back with it.
    EXPECT_EQ(rowOf("select js_sl,js_zje,js_xssl,js_xsje,js_xscb,js_xslr from jxc_kcjs where "
                    "js_rq='2026-03' and ck_sn='100001'"),
              rowOf("select sum(kc_sl)+10,round(sum(kc_sl*kc_cbj),4)+60,0,0,0,0 from jxc_kcsp "
                    "where ck_sn='100001'"));
    EXPECT_EQ(rowOf("select log_note from jxc_log order by id desc limit 1"),
              QStringList{"删除借货转销售单" + xs + ",删除原因为：开错单"});
    // The reopened row can be sold again.
    EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {open_}), QStringList{"10"});
    SaveLentGoodsSale(sale(open_, 7, 70));
    expectBooks();
}

// A sale whose lend row is gone is refused, nothing written.
TEST_F(LentSaleTest, DeletionWithoutLendRowIsRefused) {
    const QString xs = SaveLentGoodsSale(sale(open_, 7, 70));
    ExecSql("delete from jxc_jhgl where id=?", {open_});
    const auto before = dumpDatabase();
    EXPECT_EQ(DeletionRefusal(CustomerSide(), xs), "找不到该单据的借货记录，不能删除！");
    EXPECT_THROW(DeleteDocument(CustomerSide(), xs, "开错单"), DbError);
    EXPECT_EQ(dumpDatabase(), before);
}

// The cost a deletion takes back is the one the sale booked (the average cost when it
// was posted, which its movement row carries), however the average or the preset price
// moves in between: the day's and the month's figures come back to where they were.
TEST_F(LentSaleTest, DeletionTakesBackTheCostThePostingBooked) {
    EnsureStockSnapshotRows("2026-03");
    const auto month = [] {
        return rowOf(
            "select js_sl,js_zje,js_xssl,js_xsje,js_xscb,js_xslr from jxc_kcjs where "
            "js_rq='2026-03' and ck_sn='100001'");
    };
    const QStringList monthBefore = month();
    struct Case {
        const char* name;
        const char* cbj;  // the warehouse's average cost of goods A when sold
        const char* lr;   // the movement row's profit: 70 - 10 x that cost
        std::function<void()> between;
    };
    const Case cases[] = {
        {"the average rises", "6", "10",
         [] { ExecSql("update jxc_kcsp set kc_cbj=9 where g_sn=?", {seed::kGoodsA}); }},
        {"the preset purchase price changes", "9", "-20",
         [] { ExecSql("update jxc_goods set g_jj=20 where g_sn=?", {seed::kGoodsA}); }},
        {"the average falls", "9", "-20",
         [] { ExecSql("update jxc_kcsp set kc_cbj=2.5 where g_sn=?", {seed::kGoodsA}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(
            rowOf("select kc_cbj from jxc_kcsp where ck_sn='100001' and g_sn=?", {seed::kGoodsA}),
            QStringList{c.cbj});
        const QString xs = SaveLentGoodsSale(sale(open_, 7, 70));
        EXPECT_EQ(rowOf("select gl_zje,gl_lr from jxc_goodslist where gl_djh=?", {xs}),
                  QStringList({"70", c.lr}));
        EXPECT_EQ(rowOf("select yy_xscb from jxc_tempyyfx where yy_rq=?", {kToday}),
                  QStringList{QString::number(70 - QString::fromLatin1(c.lr).toDouble())});
        c.between();
        DeleteDocument(CustomerSide(), xs, "开错单");
        EXPECT_EQ(rowOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?",
                        {kToday}),
                  QStringList({"0", "0", "0", "0"}));
        EXPECT_EQ(month(), monthBefore);
        EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {open_}), QStringList{"10"});
        EXPECT_BOOKS_BALANCED(baseline_);
    }
}

// A note typed with a NUL (or any control character) is stored cleaned, on the give-back
// row and on the sale alike; the sale of lent goods is told by its stored rows, not by its
// note, so its deletion leaves the stock with the customer, reopens the lend row and
// removes the give-back row.
TEST_F(LentSaleTest, SaleWithNulInItsNoteIsDeletedAsALentGoodsSale) {
    const QStringList stockBefore =
        rowOf("select kc_sl,kc_xssl from jxc_kcsp where ck_sn='100001' and g_sn=?",
              {seed::kGoodsA}) +
        rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsA});
    LentGoodsSale s = sale(open_, 7, 70);
    s.note = QStringLiteral("留") + QChar(u'\0') + QStringLiteral("用\u0007");
    const QString xs = SaveLentGoodsSale(s);
    EXPECT_EQ(rowOf("select jh_note from jxc_jhgl where jh_flag='h' and jh_dj is not null"),
              QStringList{"留用还货：借货转销售"});
    EXPECT_EQ(rowOf("select ls_note from jxc_lsxsd where gl_djh=?", {xs}),
              QStringList{"留用销售：借货转销售"});
    EXPECT_TRUE(IsLentGoodsSale(xs));
    EXPECT_EQ(DeletionTextsOf(CustomerSide(), xs).title, "即将删除借货转销售单：");

    DeleteDocument(CustomerSide(), xs, "开错单");
    EXPECT_EQ(rowOf("select kc_sl,kc_xssl from jxc_kcsp where ck_sn='100001' and g_sn=?",
                    {seed::kGoodsA}) +
                  rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsA}),
              stockBefore);
    EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {open_}), QStringList{"10"});
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_jhgl where jh_flag='h' and jh_dj is not "
                            "null"),
              "0");
    EXPECT_EQ(rowOf("select log_note from jxc_log order by id desc limit 1"),
              QStringList{"删除借货转销售单" + xs + ",删除原因为：开错单"});
    expectBooks();
}

// Which sales are sales of lent goods: told by the rows stored, never by the note.
TEST_F(LentSaleTest, LentGoodsSalesAreToldByTheirStoredRows) {
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
        "('100009','乙客户','YKH',0,0,0,0)");
    // A desk sale of goods B as the sales window posts it.
    const auto deskSale = [](const QString& khSn, const QString& paperNo, const QString& note) {
        const QString no = GetNextBillNoOn("jxc_lsxsd", "gl_djh", "XS", RelationsToday());
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,?,10,1,10,1,10,'admin')",
            {no, seed::kGoodsB});
        SalesBill b;
        b.billNo = no;
        b.khSn = khSn;
        b.khName = GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {khSn});
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kToday;
        b.receivable = 10;
        b.received = 10;
        b.userSn = seed::kHandler;
        b.userName = seed::kSalesHandlerName;
        b.note = note;
        b.sn2 = paperNo;
        b.account = kBank;
        PostSale(b);
        return no;
    };
    struct Case {
        const char* name;
        std::function<QString()> sale;
        bool lent;
    };
    const Case cases[] = {
        {"a sale of lent goods", [this] { return SaveLentGoodsSale(sale(open_, 7, 70)); }, true},
        {"a desk sale whose typed note ends like a lent-goods sale's",
         [&] { return deskSale(seed::kCustomer, {}, QStringLiteral("销售：借货转销售")); }, false},
        {"a desk sale of another customer naming the lending bill",
         [&] { return deskSale("100009", jh_, QStringLiteral("销售：借货转销售")); }, false},
        {"a counter sale under the number",
         [&] {
             const QString no = deskSale(seed::kCustomer, jh_, {});
             ExecSql("insert into jxc_posxsd (gl_djh,kh_sn,ck_sn) values (?,?,?)",
                     {no, seed::kCustomer, seed::kWarehouse});
             return no;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = c.sale();
        EXPECT_EQ(IsLentGoodsSale(no), c.lent);
    }
}

}  // namespace
