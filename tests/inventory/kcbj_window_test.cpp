// The stock alerts through their controls: the alert list over all warehouses and the
// stock list of one, the minimum changed in TF_Kcbj_Modi (only over all warehouses), the
// movements of the current item, and the reference entry added from the list's menu.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "datagrid.h"
#include "prompts.h"
#include "stock_window_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kHandler;
using seed::kSupplier;
using seed::kWarehouse;

class KcbjWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        addGoods("L3", "低于下限", "DYXX", QVariant(), false, 5, 5);
        addStock("L3", kWarehouse, 3, 1);
        addGoods("H9", "高于下限", "GYXX", QVariant(), false, 5, 5);
        addStock("H9", kWarehouse, 9, 1);
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        // A paid receipt of L3 this month, with its movement row.
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,a_name,j_yfje,j_sfje,"
            "j_yhje) values ('CJ1',?,?,?,?,'admin',3,3,0)",
            {kSupplier, kWarehouse, today, kHandler});
        ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values ('CJ1','L3',3,1,3)");
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,g_sn,gl_dj,gl_sl,gl_zje,ck_sn) "
            "values ('cj','CJ1','L3',1,3,3,?)",
            {kWarehouse});
        w_ = new TF_Kcbj;
        F_Kcbj = w_;
        w_->runActivate();
    }
    QStringList goods() const {
        QStringList out;
        const DataGrid* g = child<DataGrid>(w_, "gridGoods5");
        for (int row : g->visibleRows())
            out << ValueText(g->value(row, "g_sn")) + "=" + ValueText(g->value(row, "kc"));
        return out;
    }
    void triggerMenu(const QString& text) {
        for (QAction* a : w_->findChildren<QAction*>())
            if (a->text() == text) a->trigger();
    }
    TF_Kcbj* w_ = nullptr;
};

TEST_F(KcbjWindowTest, ListsMinimumAndMovements) {
    EXPECT_EQ(goods(), QStringList{"L3=3"});
    EXPECT_EQ(child<QLabel>(w_, "khmsg")->text(), "低于下限");
    EXPECT_EQ(child<DataGrid>(w_, "gridJhxsmx")->rowCount(), 1);  // its purchase this month

    auto* ck = child<QComboBox>(w_, "comCk");
    ck->setCurrentIndex(ck->findText(seed::kWarehouseName));
    EXPECT_EQ(goods(), (QStringList{"L3=3", "H9=9"}));
    click(w_, "btnModi");  // one warehouse: nothing opens (a modal would fail the test)

    ck->setCurrentIndex(0);
    answerModals([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Kcbj_Modi");
        static_cast<BaseWindow*>(d)->runActivate();
        auto* tsl = child<QSpinBox>(d, "tsl");
        EXPECT_EQ(tsl->value(), 1);
        tsl->setValue(2);
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnModi");
    EXPECT_EQ(GetFirstValue("select g_zdkc from jxc_goods where g_sn='L3'"), "2");
    EXPECT_EQ(goods(), QStringList{});  // 3 is no longer below the minimum: read again
    EXPECT_BOOKS_BALANCED();
}

// After 修改数量 the list is read again with the statement it last ran: text typed into the
// search box but not queried narrows nothing, the new minimum shows, the item stays current.
TEST_F(KcbjWindowTest, ModifiedMinimumRereadsTheLastQueryNotTheTypedText) {
    addGoods("L1", "新低于下限", "XDYXX", QVariant(), false, 5, 5);
    addStock("L1", kWarehouse, 1, 1);
    click(w_, "btnCx");
    EXPECT_EQ(goods(), (QStringList{"L1=1", "L3=3"}));
    type(child<QLineEdit>(w_, "tkey"), "L1");  // typed, not queried
    auto* g = child<DataGrid>(w_, "gridGoods5");
    ASSERT_TRUE(g->locate("g_sn", "L3"));
    answerModals([](QDialog* d) {
        static_cast<BaseWindow*>(d)->runActivate();
        child<QSpinBox>(d, "tsl")->setValue(4);  // 3 stays below it
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnModi");
    EXPECT_EQ(goods(), (QStringList{"L1=1", "L3=3"}));
    EXPECT_EQ(CurrentText(g, "g_sn"), "L3");
    EXPECT_EQ(CurrentText(g, "g_zdkc"), "4");
    EXPECT_EQ(child<QLineEdit>(w_, "tkey")->text(), "L1");
    EXPECT_BOOKS_BALANCED();
}

// F2 runs the goods query, as its button 查询(F2) says: goods that fell below their minimum
// after the window opened are listed. F5 runs nothing here.
TEST_F(KcbjWindowTest, F2RunsTheGoodsQueryAndF5Nothing) {
    w_->show();
    addGoods("L1", "新低于下限", "XDYXX", QVariant(), false, 5, 5);
    addStock("L1", kWarehouse, 1, 1);
    pressKey(w_, Qt::Key_F5);
    EXPECT_EQ(goods(), QStringList{"L3=3"});
    pressKey(w_, Qt::Key_F2);
    QStringList listed = goods();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"L1=1", "L3=3"}));
    w_->hide();
}

TEST_F(KcbjWindowTest, AddsToTheReferenceListFromItsMenu) {
    int seen = 0;
    answerModals([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Kccx_Sele");
        static_cast<BaseWindow*>(d)->runActivate();
        auto* tsl = child<QSpinBox>(d, "tsl");
        EXPECT_EQ(tsl->value(), seen == 0 ? 1 : 7);  // a change starts from the quantity
        tsl->setValue(seen == 0 ? 7 : 9);
        ++seen;
        click(d, "btnOk");
        return d->result();
    });
    triggerMenu("添加到进货参考(&Y)");
    EXPECT_EQ(rows("select g_sn,jt_sl,jt_flag from jxc_ckjth", {}, {"g_sn", "jt_sl", "jt_flag"}),
              QStringList{"L3|7|j"});
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        triggerMenu("添加到进货参考(&Y)");
        EXPECT_EQ(prompts.texts(), QStringList{"参考中已存在该商品，是否修改数量？"});
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(rows("select g_sn,jt_sl,jt_flag from jxc_ckjth", {}, {"g_sn", "jt_sl", "jt_flag"}),
              QStringList{"L3|9|j"});
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
