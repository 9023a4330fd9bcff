// Temporary: renders the line panels to PNGs for a look (not committed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include "../inventory/stock_fixture.h"
#include "cfkb.h"
#include "cfkb_tab.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "posxs.h"
#include "posxs_logic.h"
#include "program_look.h"
#include "prompts.h"

using namespace jxc;
using namespace jxc::test;

namespace {
// Delivers the press and its release through sendEvent, which calls the handlers at once, so their
// effects are in place when this returns. A key that should type a character needs it in text,
// because QLineEdit inserts the event's text and not its key code.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &up);
}
// Pending events run first so that queued layout and repaint work shows in the picture. The target
// directory has to exist beforehand, as save() does not create it.
void shot(QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save("/tmp/panels-shots/" + name + ".png");
}

class ShotsTest : public StockBillTest {
protected:
    // The globals set by the tests are reset before the base fixture tears down. F_Cfkb may still
    // be null here, which delete accepts.
    void TearDown() override {
        openMode.clear();
        billMode.clear();
        currentGoodsCode.clear();
        delete F_Cfkb;
        F_Cfkb = nullptr;
        StockBillTest::TearDown();
    }
};

TEST_F(ShotsTest, Cfkb) {
    ProgramFont font;
    stock(seed::kWarehouse, seed::kGoodsA, 100, 10);
    TF_Cfkb* w = EnsureCfkb();
    openMode = "cf";
    billMode = seed::kWarehouseName;
    currentGoodsCode = seed::kGoodsA;
    w->resize(1024, 700);
    w->show();
    CfkbTab* tab = w->splitTab();
    child<QLineEdit>(tab, "tslcf")->setText("1");
    click(tab, "btnNextCf1");
    // Counts up per line, giving quantities 1, 2 and 3, so the three lines of the same goods can
    // be told apart in the pictures.
    int q = 1;
    for (const QString& ck : {seed::kWarehouse, kSecondWarehouse, seed::kWarehouse}) {
        click(tab, "btnAddCf");
        w->takeGoods();
        child<QLineEdit>(tab, "tcfsl")->setText(QString::number(q++));
        child<QLineEdit>(tab, "tcfcb")->setText("4");
        auto* box = child<QComboBox>(tab, "comCkCf2");
        // findData gives -1 for a warehouse missing from the list, which would leave the box with
        // no selection.
        box->setCurrentIndex(box->findData(ck));
        click(tab, "btnLineOkCf");
    }
    DataGrid* g = tab->lineGrid();
    g->setCurrentRow(1);
    click(tab, "btnModiCf");
    // The edit began on row 1; moving to row 2 before typing 7 lets the second picture show which
    // line the OK changed.
    g->setCurrentRow(2);  // another line clicked
    child<QLineEdit>(tab, "tcfsl")->setText("7");
    shot(w, "cfkb_modi_other_line");
    click(tab, "btnLineOkCf");
    shot(w, "cfkb_after_ok");
    w->hide();
}

TEST_F(ShotsTest, Counter) {
    ProgramFont font;
    stock(seed::kWarehouse, seed::kGoodsA, 100, 10);
    stock(seed::kWarehouse, seed::kGoodsB, 100, 8);
    F_Posxs = new TF_Posxs;
    F_Posxs->resize(1024, 740);
    F_Posxs->show();
    F_Posxs->activateWindow();
    QApplication::processEvents();
    for (const QString& g : {seed::kGoodsA, seed::kGoodsB, seed::kGoodsA}) F_Posxs->setFilterGoods(g);
    auto* grid = child<DataGrid>(F_Posxs, "cxGrid1");
    grid->setCurrentRow(1);
    press(child<QLineEdit>(F_Posxs, "edtSpbh"), Qt::Key_F4);
    auto* box = child<QLineEdit>(F_Posxs, "edtNewSl");
    // With the whole text selected, one Delete empties the box.
    box->selectAll();
    press(box, Qt::Key_Delete);
    shot(F_Posxs, "counter_qty_panel_delete");
    press(box, Qt::Key_5, Qt::NoModifier, "5");
    press(box, Qt::Key_Backtab, Qt::ShiftModifier);
    press(grid->view(), Qt::Key_Down);
    shot(F_Posxs, "counter_qty_panel_moved");
    press(box, Qt::Key_Return);
    shot(F_Posxs, "counter_after_ok");
    // Needs the live window for its bill number, so it comes before the delete. TearDown handles
    // only F_Cfkb, hence the cleanup here.
    DeleteCounterLines(F_Posxs->billNo());
    delete F_Posxs;
    F_Posxs = nullptr;
}
}  // namespace
