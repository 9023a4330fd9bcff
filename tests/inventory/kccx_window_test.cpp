// The stock query through its controls: the stock tab's filters and class panel, the
// search dialog with the warehouse it hands back, the average correction reading the list
// again with its last statement, the movement tab and the goods tab with its class search.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "combo_fit.h"
#include "datagrid.h"
#include "globals.h"
#include "goodsclass.h"
#include "kccx2.h"
#include "kccx_filter.h"
#include "pdf_text.h"
#include "prompts.h"
#include "split_bundle_door.h"
#include "stock_window_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素 (NS), sale price 7
using seed::kGoodsB;  // 磷肥 (LF), sale price 11
using seed::kSupplier;
using seed::kWarehouse;

QStringList column(const DataGrid* g, const char* field) {
    QStringList out;
    for (int row : g->visibleRows()) out << ValueText(g->value(row, QLatin1String(field)));
    return out;
}

class KccxWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        ExecSql("update jxc_goods set gc_sn='1000100', ghs_sn=? where g_sn=?",
                {kSupplier, kGoodsA});
        ExecSql("update jxc_goods set gc_sn='1001', g_zdkc=10 where g_sn=?", {kGoodsB});
        addStock(kGoodsA, kWarehouse, 5, 10);  // 5 at 10 and 5 at 20: 15.00 over both
        addStock(kGoodsA, kBranch, 5, 20);
        addStock(kGoodsB, kWarehouse, 3, 9);
        addStock(kGoodsB, kBranch, 2, 9);
        addGoods("C1", "零库存", "LKC", "1000", false);
        addStock("C1", kWarehouse, 0, 1);
        addGoods("E1", "禁用商品", "JYSP", "1001", true);
        addStock("E1", kWarehouse, 1, 1);
        w_ = new TF_Kccx;
        F_Kccx = w_;
        w_->runActivate();
    }
    QStringList shown() const { return column(w_->stockGrid(), "g_sn"); }
    QComboBox* warehouseBox() { return child<QComboBox>(w_, "comCk"); }
    void chooseWarehouse(const QString& name) {
        warehouseBox()->setCurrentIndex(warehouseBox()->findText(name));
    }
    TF_Kccx* w_ = nullptr;
};

// The window fills its warehouse box when it is shown: the box is then wide enough for
// "所有仓库" and every warehouse, a long name too.
TEST_F(KccxWindowTest, TheWarehouseBoxShowsItsItemsWhole) {
    ExecSql("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100009',?,0)",
            {QStringLiteral("城东农资配送中心第二仓库")});
    delete w_;
    w_ = new TF_Kccx;
    F_Kccx = w_;
    w_->show();
    QApplication::processEvents();
    ASSERT_EQ(warehouseBox()->itemText(0), "所有仓库");
    EXPECT_EQ(CutComboItems(warehouseBox()), QStringList());
}

TEST_F(KccxWindowTest, StockTabFiltersThroughTheControls) {
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB, "C1"}));
    DataGrid* g = w_->stockGrid();
    ASSERT_TRUE(g->locate("g_sn", kGoodsA));
    EXPECT_EQ(CurrentText(g, "cbjj"), "15");
    EXPECT_EQ(CurrentText(g, "kczje"), "150");

    child<QCheckBox>(w_, "chk0")->click();  // zero stock hidden
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB}));
    child<QCheckBox>(w_, "chkJy")->click();  // disabled goods shown
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB, "E1"}));
    chooseWarehouse(kBranchName);  // the box's change runs the query
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB}));
    ASSERT_TRUE(g->locate("g_sn", kGoodsA));
    EXPECT_EQ(CurrentText(g, "kcsl"), "5");
    EXPECT_EQ(CurrentText(g, "cbjj"), "20");

    click(w_, "btnAll");
    EXPECT_EQ(warehouseBox()->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>(w_, "chk0")->isChecked());
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB, "C1"}));

    // A class chosen in the panel: the class and its subclasses.
    auto* tree = child<GoodsClassTree>(w_, "tvClass");
    ASSERT_TRUE(tree->selectByName("化肥"));
    click(w_, "btnClassOk");
    EXPECT_EQ(child<QLineEdit>(w_, "tsplb")->text(), "化肥");
    EXPECT_EQ(shown(), (QStringList{kGoodsA, "C1"}));
    // The query takes the class the box shows: a node selected in the panel without "确定"
    // changes nothing.
    ASSERT_TRUE(tree->selectByName("种子"));
    click(w_, "btnCx1");
    EXPECT_EQ(child<QLineEdit>(w_, "tsplb")->text(), "化肥");
    EXPECT_EQ(shown(), (QStringList{kGoodsA, "C1"}));
    click(w_, "btnAll");
    EXPECT_EQ(child<QLineEdit>(w_, "tsplb")->text(), "所有类别");
    type(child<QLineEdit>(w_, "tkey"), "ns");
    click(w_, "btnCx1");
    EXPECT_EQ(shown(), QStringList{kGoodsA});
}

// Esc in the class panel closes the panel, not the window (the stock query and the quantity
// list share the panel); a second Esc closes the window.
TEST_F(KccxWindowTest, EscClosesTheClassPanelFirst) {
    TF_Kccx2 quantities;
    for (BaseWindow* w : std::initializer_list<BaseWindow*>{w_, &quantities}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->show();
        auto* panel = child<QWidget>(w, "RzPanel_GClass");
        click(w, "btnClass");
        ASSERT_TRUE(panel->isVisibleTo(w));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(child<QTreeWidget>(w, "tvClass"), &esc);
        EXPECT_FALSE(panel->isVisibleTo(w));
        EXPECT_TRUE(w->isVisible());
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &again);
        EXPECT_FALSE(w->isVisible());
    }
}

// After the search dialog the window shows the dialog's warehouse and keeps its result;
// a later choice in the box runs the stock query again.
TEST_F(KccxWindowTest, SearchDialogResultStaysWhenTheWindowTakesItsWarehouse) {
    answerModals([](QDialog* d) {
        auto* cx = qobject_cast<TF_Kccx_Cx*>(d);
        EXPECT_NE(cx, nullptr);
        if (!cx) return int(QDialog::Rejected);
        cx->runActivate();
        EXPECT_EQ(cx->supplierCode(), QString());
        type(child<QLineEdit>(cx, "tGhs"), "jghs");  // the panel filtered by short code
        EXPECT_TRUE(child<QWidget>(cx, "RzPanel_Ghs")->isVisibleTo(cx));
        click(cx, "btnGhsOk");
        EXPECT_EQ(child<QLineEdit>(cx, "tGhs")->text(), seed::kSupplierName);
        EXPECT_EQ(cx->supplierCode(), kSupplier);
        // Another window's supplier written meanwhile does not replace the pick.
        currentSupplierCode = QStringLiteral("100001");
        auto* ck = child<QComboBox>(cx, "comCk");
        ck->setCurrentIndex(ck->findText(kBranchName));
        auto* cmp = child<QComboBox>(cx, "comKc");
        cmp->setCurrentIndex(cmp->findText(">="));
        child<QSpinBox>(cx, "tkc")->setValue(5);
        click(cx, "btnOk");
        return cx->result();
    });
    click(w_, "btnFind");
    // The supplier's goods with 5 or more in the branch: B (another supplier) is not listed,
    // though the stock query of the branch would list it.
    EXPECT_EQ(warehouseBox()->currentText(), kBranchName);
    EXPECT_EQ(shown(), QStringList{kGoodsA});
    EXPECT_EQ(CurrentText(w_->stockGrid(), "cbjj"), "20");

    // Leaving the dialog with "退出(Esc)", with or without a supplier picked, changes neither
    // box nor list, nor the shared supplier code another window left.
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "picked" : "not picked");
        answerModals([pick](QDialog* d) {
            static_cast<BaseWindow*>(d)->runActivate();
            if (pick) {
                type(child<QLineEdit>(d, "tGhs"), "jghs");
                click(d, "btnGhsOk");
            }
            click(d, "btnExit");
            return d->result();
        });
        click(w_, "btnFind");
        EXPECT_EQ(warehouseBox()->currentText(), kBranchName);
        EXPECT_EQ(shown(), QStringList{kGoodsA});
        EXPECT_EQ(currentSupplierCode, QStringLiteral("100001"));
    }

    chooseWarehouse(seed::kWarehouseName);
    EXPECT_EQ(shown(), (QStringList{kGoodsA, kGoodsB, "C1"}));
    currentSupplierCode.clear();
}

TEST_F(KccxWindowTest, AverageCorrectionReadsTheListAgainWithItsLastStatement) {
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w_, "btnJj");  // all warehouses: refused, no dialog
        EXPECT_EQ(prompts.texts(), QStringList{"请选择仓库后在进行均价的维护操作！"});
    }
    // The search of the branch, then the correction of A's average there.
    answerModals([](QDialog* d) {
        static_cast<BaseWindow*>(d)->runActivate();
        auto* ck = child<QComboBox>(d, "comCk");
        ck->setCurrentIndex(ck->findText(kBranchName));
        type(child<QLineEdit>(d, "tGhs"), "jghs");
        click(d, "btnGhsOk");
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnFind");
    ASSERT_EQ(shown(), QStringList{kGoodsA});
    QString shownAverage;
    answerModals([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Kccx_Jj");
        shownAverage = child<QLabel>(d, "gbz")->text();
        auto* entry = child<QLineEdit>(d, "txjj");
        entry->clear();
        type(entry, "100.00");
        EXPECT_EQ(entry->text(), "100.00");
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnJj");
    EXPECT_EQ(shownAverage, "20.00 (元)");
    EXPECT_EQ(rows("select ck_sn,kc_cbj from jxc_kcsp where g_sn=? order by ck_sn", {kGoodsA},
                   {"ck_sn", "kc_cbj"}),
              (QStringList{"100001|10", "100002|100"}));
    // Still the search's rows (B is not back), with the new average.
    EXPECT_EQ(shown(), QStringList{kGoodsA});
    EXPECT_EQ(CurrentText(w_->stockGrid(), "cbjj"), "100");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KccxWindowTest, MovementTabAndGoodsTabWithItsClassSearch) {
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    ExecSql("insert into jxc_lsxsd (gl_djh,ck_sn,ls_xsrq) values ('XS1',?,?)", {kWarehouse, today});
    ExecSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_zje) values ('XS1',?,2,14)", {kGoodsA});
    auto* tabs = child<QTabWidget>(w_, "pcKccx");
    tabs->setCurrentIndex(1);
    auto* moves = child<DataGrid>(w_, "gridKccx2");
    EXPECT_EQ(child<QDateEdit>(tabs->widget(1), "tdate2")->date(), QDate::currentDate());
    EXPECT_EQ(child<QDateEdit>(tabs->widget(1), "tdate1")->date().day(), 1);
    ASSERT_TRUE(moves->locate("g_sn", kGoodsA));
    EXPECT_EQ(CurrentText(moves, "xssl"), "2");
    EXPECT_EQ(CurrentText(moves, "zxsje"), "14");
    type(child<QLineEdit>(w_, "tName"), "LF");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w_, &f2);  // F2 runs the query of the tab shown
    EXPECT_EQ(column(moves, "g_sn"), QStringList{kGoodsB});

    tabs->setCurrentIndex(2);
    auto* goods = child<DataGrid>(w_, "gridGoods4");
    const QStringList all = {kGoodsA, kGoodsB, "C1"};  // not the disabled one
    EXPECT_EQ(column(goods, "g_sn"), all);
    type(child<QLineEdit>(w_, "tlb"), "df");  // the short code of 氮肥
    auto* tree = child<GoodsClassTree>(w_, "tvGoodsClass");
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(0), "氮肥");
    EXPECT_EQ(column(goods, "g_sn"), QStringList{kGoodsA});
    // "历史": every class but the top one; a click filters by that class.
    auto* pages = child<QTabWidget>(w_, "pcClass");
    pages->setCurrentIndex(1);
    auto* classes = child<DataGrid>(w_, "gridClassList");
    EXPECT_EQ(column(classes, "gc_name"), (QStringList{"化肥", "氮肥", "种子"}));
    ASSERT_TRUE(classes->locate("gc_name", "化肥"));
    emit classes->view()->clicked(classes->view()->currentIndex());
    EXPECT_EQ(column(goods, "g_sn"), (QStringList{kGoodsA, "C1"}));
    // Entering the tab again clears the earlier filters.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(w_, "tlb")->text(), QString());
    EXPECT_EQ(column(goods, "g_sn"), all);
}

}  // namespace

namespace {

// The quantity list: its class box opens the class panel beside the list; "确定" there
// filters by the class and its subclasses.
TEST_F(KccxWindowTest, SplitAndBundleOpenOnTheCurrentItemAndWarehouse) {
    // With the split and bundle window present, its entries hand over the current goods
    // item and the chosen warehouse ("所有仓库": none, the window takes the default one).
    QStringList opened;
    SplitBundleDoor::open = [&](const QString& mode, const QString& goods, const QString& ck) {
        opened << mode + "/" + goods + "/" + ck;
    };
    delete w_;
    w_ = new TF_Kccx;
    F_Kccx = w_;
    w_->runActivate();
    auto* button = child<QPushButton>(w_, "btnCfkb");
    ASSERT_TRUE(button->isEnabled());
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> entries = button->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    ASSERT_TRUE(w_->stockGrid()->locate("g_sn", kGoodsA));
    entries[0]->trigger();
    chooseWarehouse(seed::kWarehouseName);
    ASSERT_TRUE(w_->stockGrid()->locate("g_sn", kGoodsB));
    entries[1]->trigger();
    SplitBundleDoor::open = nullptr;
    EXPECT_EQ(opened, (QStringList{"cf/" + kGoodsA + "/", "kb/" + kGoodsB + "/" + kWarehouse}));
}

class Kccx2WindowTest : public StockWindowTest {};

TEST_F(Kccx2WindowTest, ClassBoxOpensThePanelWhichFilters) {
    ExecSql("update jxc_goods set gc_sn='1000100' where g_sn=?", {kGoodsA});
    ExecSql("update jxc_goods set gc_sn='1001' where g_sn=?", {kGoodsB});
    addStock(kGoodsA, kWarehouse, 5, 10);
    addStock(kGoodsB, kBranch, -2, 9);
    TF_Kccx2 w;
    w.runActivate();
    auto* grid = child<DataGrid>(&w, "gridKccx0");
    EXPECT_EQ(column(grid, "kcsl"), (QStringList{"5", "-2"}));
    auto* panel = child<QWidget>(&w, "RzPanel_GClass");
    EXPECT_FALSE(panel->isVisibleTo(&w));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child<QLineEdit>(&w, "tsplb"), &press);
    EXPECT_TRUE(panel->isVisibleTo(&w));
    ASSERT_TRUE(child<GoodsClassTree>(&w, "tvClass")->selectByName("化肥"));
    click(&w, "btnClassOk");
    EXPECT_FALSE(panel->isVisibleTo(&w));
    EXPECT_EQ(child<QLineEdit>(&w, "tsplb")->text(), "化肥");
    EXPECT_EQ(column(grid, "g_sn"), QStringList{kGoodsA});
}

// The print names what its rows were queried with: the class and the searched text, as the
// goods list's print names them. A text typed since, not queried, is not on the paper.
TEST_F(Kccx2WindowTest, ThePrintNamesTheClassAndTheSearchedText) {
    ASSERT_TRUE(PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    ExecSql("update jxc_goods set gc_sn='1000100' where g_sn=?", {kGoodsA});
    ExecSql("update jxc_goods set gc_sn='1001' where g_sn=?", {kGoodsB});
    addStock(kGoodsA, kWarehouse, 5, 10);
    addStock(kGoodsB, kBranch, -2, 9);
    struct Case {
        const char* name;
        QString goodsClass;  // chosen in the class panel; empty: the top class
        QString text;
        QStringList rows;
        QStringList onPaper, notOnPaper;
    };
    const Case cases[] = {
        {"every goods item", {}, {}, {kGoodsA, kGoodsB}, {"商品类别：所有类别"}, {"查询："}},
        {"a text", {}, "磷", {kGoodsB}, {"商品类别：所有类别", "查询：磷"}, {}},
        {"a class and a text", "化肥", "NS", {kGoodsA}, {"商品类别：化肥", "查询：NS"}, {}},
    };
    TF_Kccx2 w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.runActivate();
        if (!c.goodsClass.isEmpty()) {
            click(&w, "btnClass");
            ASSERT_TRUE(child<GoodsClassTree>(&w, "tvClass")->selectByName(c.goodsClass));
            click(&w, "btnClassOk");
        }
        auto* text = child<QLineEdit>(&w, "tkey");
        text->setText(c.text);
        click(&w, "btnQuery");
        EXPECT_EQ(column(child<DataGrid>(&w, "gridKccx0"), "g_sn"), c.rows);
        text->setText(QStringLiteral("未查询"));
        int previews = 0;
        const QString paper = PrintedText([&w] { click(&w, "btnPrint"); }, &previews);
        EXPECT_EQ(previews, 1);
        for (const QString& s : c.onPaper)
            EXPECT_TRUE(paper.contains(PaperForm(s))) << s.toStdString() << "\n"
                                                      << paper.toStdString();
        for (const QString& s : c.notOnPaper + QStringList{QStringLiteral("未查询")})
            EXPECT_FALSE(paper.contains(PaperForm(s))) << s.toStdString();
    }
}

}  // namespace
