#include <QStringList>
#include <functional>

#include "account_side_logic.h"
#include "deletion_logic.h"
#include "lending_fixture.h"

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
    EXPECT_EQ(rowOf("select js_sl,js_zje,js_xssl,js_xsje,js_xscb,js_xslr from jxc_kcjs where "
                    "js_rq='2026-03' and ck_sn='100001'"),
              rowOf("select sum(kc_sl),round(sum(kc_sl*kc_cbj),4),0,0,0,0 from jxc_kcsp where "
                    "ck_sn='100001'"));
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

}  // namespace
