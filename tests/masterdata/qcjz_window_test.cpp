/*
 * Drives the opening stock window, where goods without an entry in the chosen warehouse are listed
 * apart from the stock already entered. Goods move between the two lists through a dialog that
 * enters or corrects quantity and cost price. The tests call runActivate themselves to fill a
 * window or dialog, and a modal handler plays the user inside the dialog. Afterwards they check
 * the grids together with the stock rows, the goods totals, the monthly settlement and the goods
 * list, which one entry has to change in step.
 */
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

#include "books.h"
#include "ckgl.h"
#include "ckgl_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "qcjz.h"
#include "qcjz_logic.h"

using namespace jxc;
using jxc::test::child;

namespace {

// Codes come in the order of the visible rows, so comparing with a list checks the sorting as well
// as the filter.
QStringList codes(const DataGrid* g) {
    QStringList out;
    for (int r : g->visibleRows()) out << g->value(r, "g_sn").toString();
    return out;
}

class OpeningWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = "admin";
        cid_ = AddGoodsClass(1);
        RenameGoodsClass(cid_, QStringLiteral("化肥"));
        // Goods rows store both the class code and the class id, so the code is read back to keep
        // the two in agreement.
        const QString classSn = GoodsClassByCid(cid_).sn;
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_kc,g_jy,gc_sn,gc_cid,dw_name,gg_name,"
            "color_name) values ('10000001','尿素','NS',3,0,0,?,?,'袋','50kg','白')",
            {classSn, cid_});
        // The two goods differ in purchase price, 3 and 5, so the price preset in the dialog shows
        // which one was opened.
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_kc,g_jy,gc_sn,gc_cid,dw_name) values "
            "('10000002','钾肥','JF',5,0,0,?,?,'袋')",
            {classSn, cid_});
        CkInput in;
        in.name = QStringLiteral("二号库");
        ASSERT_EQ(AddWarehouse(in, &second_), "");
    }
    void TearDown() override {
        SetModalHandler({});
        delete F_Qcjz;  // owns its dialog
        F_Qcjz = nullptr;
        // The dialog went with its owner above, so its pointer is only cleared; deleting it as
        // well would be a double free.
        F_Qcjz_Add = nullptr;
        delete F_Ckgl;
        F_Ckgl = nullptr;
        curAdminName.clear();
        AccountSetTest::TearDown();
    }
    // Call this once per test: the pointer is overwritten without a delete, and TearDown frees
    // only the last window.
    TF_Qcjz* window() {
        F_Qcjz = new TF_Qcjz;
        F_Qcjz->runActivate();
        return F_Qcjz;
    }
    // Joins two quantities and two amounts of the current month's row for one warehouse, so a
    // single comparison covers all four. Settlement rows are keyed by month as "yyyy-MM".
    QString settlement(const QString& ck) {
        return GetFirstValue(
            "select js_sl||'/'||js_cgsl||'/'||js_zje||'/'||js_cgje from jxc_kcjs "
            "where js_rq=? and ck_sn=?",
            {QDate::currentDate().toString("yyyy-MM"), ck});
    }
    qint64 cid_ = 0;
    QString second_;
};

TEST_F(OpeningWindowTest, EntryThroughTheDialogWritesTheRowsAndMovesTheItemRight) {
    TF_Qcjz* w = window();
    QComboBox* ck = w->warehouseBox();
    // The preset warehouse and the one added in SetUp.
    ASSERT_EQ(ck->count(), 2);
    EXPECT_EQ(ck->currentText(), QStringLiteral("主仓库"));
    EXPECT_EQ(codes(w->goodsGrid1()), (QStringList{"10000001", "10000002"}));
    EXPECT_EQ(w->stockGrid()->rowCount(), 0);
    ASSERT_TRUE(w->goodsGrid1()->locate("g_sn", "10000001"));

    test::ScriptedPrompts prompts;
    int opened = 0;
    // The handler captures by reference, so it can be used only while this test body runs.
    SetModalHandler([&](QDialog* d) {
        ++opened;
        auto* dlg = qobject_cast<TF_Qcjz_Add*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        // Starts from a known result, so the check after the refused OK can tell that the dialog
        // was not accepted.
        dlg->setResult(0);
        dlg->runActivate();
        // The flag is "1" for a new entry; the correction test finds "2" here.
        EXPECT_EQ(dlg->btnFlag->text(), "1");
        EXPECT_EQ(child<QLabel>(dlg, "gsn")->text(), "10000001");
        EXPECT_EQ(child<QLabel>(dlg, "gname")->text(), QStringLiteral("尿素"));
        EXPECT_EQ(child<QLabel>(dlg, "dwname")->text(), QStringLiteral("袋"));
        EXPECT_EQ(child<QLabel>(dlg, "ckname")->text(), QStringLiteral("主仓库"));
        EXPECT_EQ(dlg->tcbj->text(), QStringLiteral("￥3.00"));  // the preset purchase price
        // A quantity of 0 is refused and the dialog stays open.
        dlg->tsl->setText("0");
        child<QPushButton>(dlg, "btnOK")->click();
        EXPECT_EQ(dlg->result(), 0);
        // The refusal must come before anything is written, so no stock row may exist yet.
        EXPECT_EQ(count("jxc_kcsp"), 0);
        dlg->tsl->setText("10");
        child<QPushButton>(dlg, "btnOK")->click();
        return dlg->result();
    });
    child<QPushButton>(w, "BtnAdd")->click();
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("期初数量必须大于0！")});

    EXPECT_EQ(GetFirstValue("select kc_sl||'/'||kc_cbj||'/'||kc_xssl from jxc_kcsp where "
                            "g_sn='10000001' and ck_sn='100001'"),
              "10.0/3.0/0.0");
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "10");
    // 10 pieces at 3 make 30. Opening stock counts in both quantities and in both amounts of the
    // settlement.
    EXPECT_EQ(settlement("100001"), "10.0/10.0/30.0/30.0");
    EXPECT_EQ(GetFirstValue("select gl_flag||'|'||gl_djh||'|'||ghs_name||'|'||gl_zje||'|'||ck_name "
                            "from jxc_goodslist"),
              QStringLiteral("cj||期初建账|30.0|主仓库"));
    // The item left the left list and stands in the stock grid, not green.
    EXPECT_EQ(codes(w->goodsGrid1()), QStringList{"10000002"});
    ASSERT_EQ(codes(w->stockGrid()), QStringList{"10000001"});
    EXPECT_FALSE(w->isBusinessRow(w->stockGrid()->visibleRows().first()));

    // In the other warehouse both items are still without an entry.
    ck->setCurrentIndex(1);
    EXPECT_EQ(codes(w->goodsGrid1()), (QStringList{"10000001", "10000002"}));
    EXPECT_EQ(w->stockGrid()->rowCount(), 0);

    // The class page lists the goods of the selected class; a double click adds.
    w->goodsTabs()->setCurrentIndex(1);
    EXPECT_EQ(w->classTree()->currentCid(), cid_);
    EXPECT_EQ(codes(w->goodsGrid2()), (QStringList{"10000001", "10000002"}));
    ASSERT_TRUE(w->goodsGrid2()->locate("g_sn", "10000002"));
    SetModalHandler([&](QDialog* d) {
        auto* dlg = qobject_cast<TF_Qcjz_Add*>(d);
        dlg->setResult(0);
        EXPECT_EQ(child<QLabel>(dlg, "ckname")->text(), QStringLiteral("二号库"));
        EXPECT_EQ(dlg->tcbj->text(), QStringLiteral("￥5.00"));
        dlg->tsl->setText("4");
        // The box accepts the currency sign and the thousands separator; the stored cost price is
        // 1200.5.
        dlg->tcbj->setText("￥1,200.50");
        child<QPushButton>(dlg, "btnOK")->click();
        return dlg->result();
    });
    // The signal stands for the double click and has to lead to the same dialog as the add button.
    emit w->goodsGrid2()->rowActivated(w->goodsGrid2()->currentRow());
    EXPECT_EQ(
        count("jxc_kcsp", "g_sn='10000002' and ck_sn=? and kc_sl=4 and kc_cbj=1200.5", {second_}),
        1);
    EXPECT_EQ(codes(w->goodsGrid2()), QStringList{"10000001"});
    EXPECT_EQ(codes(w->stockGrid()), QStringList{"10000002"});
    EXPECT_BOOKS_BALANCED();
}

TEST_F(OpeningWindowTest, CorrectionIsRefusedForAnItemWithBusinessAndMovesTotalsOtherwise) {
    // Booked through the logic functions, not the dialog, so the window opens on stock that
    // already exists: 10 at 3 and 2 at 5, together 12 pieces worth 40.
    ASSERT_EQ(AddOpeningStock({"10000001", "尿素", "100001", "主仓库", 10, 3}), "");
    ASSERT_EQ(AddOpeningStock({"10000002", "钾肥", "100001", "主仓库", 2, 5}), "");
    // This purchase line is what makes 10000002 an item with business; it is inserted before the
    // window opens so that the first fill sees it.
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl) values ('CJ1','10000002',1)");
    TF_Qcjz* w = window();
    DataGrid* stock = w->stockGrid();
    ASSERT_EQ(codes(stock), (QStringList{"10000001", "10000002"}));
    EXPECT_EQ(stock->toolTip(), QStringLiteral("文字为绿色的商品，表示已经发生过业务。"));

    // The item with a purchase line is drawn green and cannot be corrected.
    ASSERT_TRUE(stock->locate("g_sn", "10000002"));
    EXPECT_TRUE(w->isBusinessRow(stock->currentRow()));
    int opened = 0;
    SetModalHandler([&](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });
    {
        // The block limits these prompts to the two refused attempts, one by button and one by row
        // activation.
        test::ScriptedPrompts prompts;
        child<QPushButton>(w, "BtnModi")->click();
        emit stock->rowActivated(stock->currentRow());
        EXPECT_EQ(prompts.texts(), QStringList(2, kOpeningLockedText));
    }
    // The refusal comes before the dialog is opened, so the handler was never called.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(GetFirstValue("select kc_sl from jxc_kcsp where g_sn='10000002'"), "2");

    // The other one is corrected through the dialog's boxes.
    ASSERT_TRUE(stock->locate("g_sn", "10000001"));
    EXPECT_FALSE(w->isBusinessRow(stock->currentRow()));
    SetModalHandler([&](QDialog* d) {
        ++opened;
        auto* dlg = qobject_cast<TF_Qcjz_Add*>(d);
        dlg->setResult(0);
        EXPECT_EQ(dlg->btnFlag->text(), "2");
        EXPECT_EQ(dlg->tsl->text(), "10.00");
        EXPECT_EQ(dlg->tcbj->text(), QStringLiteral("￥3.00"));
        // The old quantity and cost are kept as plain numbers beside the formatted boxes, "10"
        // against "10.00" and "3" against "￥3.00".
        EXPECT_EQ(dlg->oldSl->text(), "10");
        EXPECT_EQ(dlg->OldCbj->text(), "3");
        dlg->tsl->setText("8");
        dlg->tcbj->setText("3.5");
        child<QPushButton>(dlg, "btnOK")->click();
        return dlg->result();
    });
    QMenu* menu = w->stockMenu();
    // The actions are triggered by position below, so their number and order matter to this test.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("修改数量或成本价(&X)"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(GetFirstValue("select kc_sl||'/'||kc_cbj from jxc_kcsp where g_sn='10000001'"),
              "8.0/3.5");
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "8");
    // 10@3 + 2@5 booked, then -2 and 28-30 by the correction.
    EXPECT_EQ(settlement("100001"), "10.0/10.0/38.0/38.0");
    // The goods list row takes the corrected figures themselves, not a difference: 8 at 3.5 is 28.
    EXPECT_EQ(GetFirstValue("select gl_dj||'/'||gl_sl||'/'||gl_zje from jxc_goodslist where "
                            "g_sn='10000001'"),
              "3.5/8.0/28.0");
    // The grid must still stand on the corrected item after its refresh.
    EXPECT_EQ(stock->value(stock->currentRow(), "kc_sl").toDouble(), 8.0);

    // Stock search and the class filter of the menu.
    child<QLineEdit>(w, "EditKcsp")->setText("jf");
    child<QPushButton>(w, "BtnSearch")->click();
    EXPECT_EQ(codes(stock), QStringList{"10000002"});
    menu->actions()[2]->trigger();  // 显示所有商品
    EXPECT_EQ(codes(stock).size(), 2);
    // Both goods belong to the one class made in SetUp, so the class filter leaves the two rows in
    // place.
    menu->actions()[1]->trigger();  // 显示该类别商品
    EXPECT_EQ(codes(stock).size(), 2);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(OpeningWindowTest, WithoutWarehouseTheWindowClosesAndTheWarehouseWindowOpens) {
    ExecSql("delete from jxc_ckxx");
    test::ScriptedPrompts prompts;
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        EXPECT_NE(qobject_cast<TF_Ckgl*>(d), nullptr);
        return int(QDialog::Rejected);
    });
    F_Qcjz = new TF_Qcjz;
    // Set to -1 because Rejected is 0, the value a new dialog starts with; without this the check
    // of the result below would pass even if the window had never closed itself.
    F_Qcjz->setResult(-1);
    F_Qcjz->runActivate();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("没有仓库信息，需要先添加仓库信息！")});
    EXPECT_TRUE(shown.isEmpty());  // only once the showing has finished
    // The warehouse window is opened from a queued event, so it appears only when the event loop
    // gets to run.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{"F_Ckgl"});
    EXPECT_EQ(F_Qcjz->result(), int(QDialog::Rejected));
    EXPECT_NE(F_Ckgl, nullptr);
    // The goods list stays empty although both goods exist, as there is no warehouse to list them
    // for.
    EXPECT_EQ(F_Qcjz->goodsGrid1()->rowCount(), 0);
}

}  // namespace
