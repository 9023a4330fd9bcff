// Stocktaking through the controls: a sheet entered in the entry window (a negative count
// refused, a second pick of an item changing its row), the wizard going back and forth,
// the apply correcting the stock, the history showing the applied count; the list's edits.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "datagrid.h"
#include "grid_fit.h"
#include "kcpd.h"
#include "kcpd_add.h"
#include "kcpd_pd.h"
#include "modal.h"
#include "program_look.h"
#include "prompts.h"
#include "report.h"
#include "stock_fixture.h"
#include "stock_window_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素
using seed::kGoodsB;  // 磷肥
using seed::kWarehouse;

class KcpdWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 4);
        stock(kWarehouse, kGoodsB, 3, 8);
        w_ = new TF_Kcpd;
        F_Kcpd = w_;
        w_->runActivate();
    }
    void TearDown() override {
        SetModalHandler({});
        for (QDialog* d : std::initializer_list<QDialog*>{F_Kcpd_Add, F_Kcpd_Pd, F_Kcpd_Cx})
            delete d;
        F_Kcpd_Add = nullptr;
        F_Kcpd_Pd = nullptr;
        F_Kcpd_Cx = nullptr;
        delete w_;
        F_Kcpd = nullptr;
        StockBillTest::TearDown();
    }
    // Selects the row of the grid whose field holds the value.
    static void select(QObject* parent, const char* grid, const char* field, const QString& v) {
        ASSERT_TRUE(child<DataGrid>(parent, grid)->locate(QLatin1String(field), v));
    }
    static void typeCount(QObject* parent, const QString& qty) {
        child<QLineEdit>(parent, "tpdsl")->setText(qty);
        click(parent, "btnPanelOk");
    }
    TF_Kcpd* w_ = nullptr;
};

TEST_F(KcpdWindowTest, EnterCountAndApplyThroughTheControls) {
    // The entry window: a new sheet counting 尿素 at 8 and 磷肥 at 3.
    SetModalHandler([](QDialog* d) {
        auto* add = qobject_cast<TF_Kcpd_Add*>(d);
        EXPECT_TRUE(add);
        if (!add) return int(QDialog::Rejected);
        add->runActivate();
        EXPECT_TRUE(add->sheetNo().startsWith("PD"));
        EXPECT_TRUE(child<QComboBox>(add, "comCk")->isEnabled());
        child<QLineEdit>(add, "tnote")->setText("月末盘点");
        select(add, "gridGoods", "g_sn", kGoodsA);
        click(add, "btnChoose");
        EXPECT_EQ(child<QLineEdit>(add, "tpdsl")->text(), "10");  // preset with the stock
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            typeCount(add, "-1");
            EXPECT_EQ(prompts.texts(), QStringList{"盘点数量不能小于0！"});
        }
        typeCount(add, "7");
        EXPECT_FALSE(child<QComboBox>(add, "comCk")->isEnabled());  // fixed once it has rows
        // Picking it again offers to change its row.
        select(add, "gridGoods", "g_sn", kGoodsA);
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(add, "btnChoose");
            EXPECT_EQ(prompts.texts(),
                      QStringList{"\"尿素\"在仓库\"主仓库\"中已经存在，是否要修改盘点数量?"});
        }
        EXPECT_EQ(child<QLineEdit>(add, "tpdsl")->text(), "7");
        typeCount(add, "8");
        select(add, "gridGoods", "g_sn", kGoodsB);
        click(add, "btnChoose");
        typeCount(add, "3");
        return int(QDialog::Accepted);
    });
    click(w_, "btnAdd");
    SetModalHandler({});
    auto* sheets = child<DataGrid>(w_, "gridKcpd");
    ASSERT_EQ(sheets->rowCount(), 1);
    EXPECT_EQ(CurrentText(sheets, "pd_note"), "月末盘点");
    EXPECT_EQ(CurrentText(sheets, "pdsl"), "11");
    EXPECT_EQ(child<DataGrid>(w_, "gridKcpd1")->rowCount(), 2);

    // The wizard: nothing ticked is refused; going back releases; the apply corrects.
    SetModalHandler([](QDialog* d) {
        auto* pd = qobject_cast<TF_Kcpd_Pd*>(d);
        EXPECT_TRUE(pd);
        if (!pd) return int(QDialog::Rejected);
        pd->runActivate();
        EXPECT_EQ(child<DataGrid>(pd, "gridStep1")->rowCount(), 1);
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(pd, "btnNext1");
            EXPECT_EQ(prompts.texts(), QStringList{"请选择盘点单！"});
        }
        EXPECT_EQ(pd->page(), 0);
        pd->toggleTick(0);
        click(pd, "btnNext1");
        EXPECT_EQ(pd->page(), 1);
        EXPECT_EQ(child<QLabel>(pd, "lblStep2")->text(),
                  "所选盘点商品(共选中了1个盘点单，下列为已选盘点单的汇总记录)");
        EXPECT_EQ(child<DataGrid>(pd, "gridStep2")->rowCount(), 2);
        click(pd, "btnPrev2");
        EXPECT_EQ(pd->page(), 0);
        EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where pd_status=0 and "
                                "pd_note='月末盘点'"),
                  "2");
        pd->toggleTick(0);
        click(pd, "btnNext1");
        click(pd, "btnUncounted");
        EXPECT_EQ(pd->page(), 2);
        EXPECT_EQ(child<DataGrid>(pd, "gridStep3")->rowCount(), 0);  // both rows are counted
        click(pd, "btnBack3");
        click(pd, "btnNext2");
        EXPECT_EQ(pd->page(), 3);
        auto* diff = child<DataGrid>(pd, "gridStep4");
        EXPECT_TRUE(diff->locate("g_sn", kGoodsA));
        EXPECT_EQ(CurrentText(diff, "cysl"), "-2");
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            prompts.answer(PromptAnswer::Ok);
            clickEnabled(pd, "btnApply");
            EXPECT_EQ(prompts.texts().last(), "库存现在完成！");
        }
        EXPECT_FALSE(child<QPushButton>(pd, "btnApply")->isEnabled());
        EXPECT_TRUE(diff->locate("g_sn", kGoodsA));
        EXPECT_EQ(CurrentText(diff, "cysl"), "0");
        pd->reject();
        return int(QDialog::Rejected);
    });
    click(w_, "btnPd");
    SetModalHandler({});
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "8|4");
    EXPECT_EQ(goodsTotal(kGoodsA), 8);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsB), "3|8");
    EXPECT_EQ(sheets->rowCount(), 0);  // applied sheets leave the list
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where pd_status=1 and "
                            "pd_note='月末盘点'"),
              "2");
    EXPECT_BOOKS_BALANCED();

    // The history lists the applied rows with the difference to the book quantity.
    child<QTabWidget>(w_, "pageControl")->setCurrentIndex(1);
    auto* history = child<DataGrid>(w_, "gridKcpd2");
    ASSERT_EQ(history->rowCount(), 2);
    EXPECT_TRUE(history->locate("g_sn", kGoodsA));
    EXPECT_EQ(CurrentText(history, "cysl"), "-2");
}

// The entry window's goods: all of the warehouse, those of the class chosen in the tree,
// and those the search box finds.
TEST_F(KcpdWindowTest, EntryGoodsByClassAndSearch) {
    ExecSql("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('1000','化肥',1,2)");
    ExecSql("update jxc_goods set gc_sn='1000' where g_sn=?", {kGoodsA});
    SetModalHandler([](QDialog* d) {
        auto* add = qobject_cast<TF_Kcpd_Add*>(d);
        EXPECT_TRUE(add);
        if (!add) return int(QDialog::Rejected);
        add->runActivate();
        auto* goods = child<DataGrid>(add, "gridGoods");
        EXPECT_EQ(goods->rowCount(), 2);
        child<QLineEdit>(add, "tkey")->setText(" lf ");
        EXPECT_EQ(goods->rowCount(), 1);
        EXPECT_EQ(CurrentText(goods, "g_sn"), kGoodsB);
        child<QLineEdit>(add, "tkey")->clear();
        child<QTabWidget>(add, "goodsTabs")->setCurrentIndex(1);
        auto* byClass = child<DataGrid>(add, "gridGoods1");
        EXPECT_EQ(byClass->rowCount(), 1);
        EXPECT_EQ(CurrentText(byClass, "g_sn"), kGoodsA);
        click(add, "btnChoose");
        typeCount(add, "4");
        return int(QDialog::Accepted);
    });
    click(w_, "btnAdd");
    SetModalHandler({});
    EXPECT_EQ(rowOf("select g_sn,kc_sl,pd_sl from jxc_kcpd"), (QStringList{kGoodsA, "10", "4"}));
}

// Closing the wizard after step 2 reopens the chosen sheet with its note; a count changed
// on step 2 is kept.
TEST_F(KcpdWindowTest, ClosingTheWizardReleasesTheSheet) {
    AddKcpdRow({"PD260301000000", kGoodsA, kWarehouse, "2026-03-01", "清点", 9});
    w_->runActivate();
    SetModalHandler([](QDialog* d) {
        auto* pd = qobject_cast<TF_Kcpd_Pd*>(d);
        EXPECT_TRUE(pd);
        if (!pd) return int(QDialog::Rejected);
        pd->runActivate();
        pd->toggleTick(0);
        EXPECT_TRUE(pd->next1());
        pd->modifyCount();
        EXPECT_EQ(child<QLineEdit>(pd, "tpdsl")->text(), "9");
        typeCount(pd, "11");
        EXPECT_EQ(GetFirstValue("select pd_status from jxc_kcpd"), "2");
        click(pd, "btnExit2");
        return pd->result();
    });
    click(w_, "btnPd");
    SetModalHandler({});
    EXPECT_EQ(rowOf("select pd_status,pd_note,pd_sl from jxc_kcpd"),
              (QStringList{"0", "清点", "11"}));
    EXPECT_EQ(child<DataGrid>(w_, "gridKcpd")->rowCount(), 1);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "10|4");
}

// "修改商品" and "删除商品" in the list, "删除盘点单" with its question.
TEST_F(KcpdWindowTest, ListEditsAndDeletion) {
    KcpdRowEntry e{"PD260301000000", kGoodsA, kWarehouse, "2026-03-01", "清点", 9};
    AddKcpdRow(e);
    e.goodsSn = kGoodsB;
    AddKcpdRow(e);
    w_->runActivate();
    select(w_, "gridKcpd1", "g_sn", kGoodsA);
    click(w_, "btnModiGoods");
    EXPECT_EQ(child<QLineEdit>(w_, "tpdsl")->text(), "9");
    typeCount(w_, "6");
    EXPECT_EQ(CurrentText(child<DataGrid>(w_, "gridKcpd"), "pdsl"), "15");
    select(w_, "gridKcpd1", "g_sn", kGoodsB);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w_, "btnDelGoods");
        EXPECT_EQ(prompts.texts(), QStringList{"是否要删除该商品？"});
    }
    EXPECT_EQ(child<DataGrid>(w_, "gridKcpd1")->rowCount(), 1);
    QStringList previews;
    SetModalHandler([&previews](QDialog* d) {
        previews << d->objectName() + ":" + d->windowTitle();
        return int(QDialog::Rejected);
    });
    click(w_, "btnView");
    SetModalHandler({});
    EXPECT_EQ(previews, QStringList{"reportPreview:库存盘点单"});
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        click(w_, "btnDel");
    }
    EXPECT_EQ(child<DataGrid>(w_, "gridKcpd")->rowCount(), 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w_, "btnDel");
        EXPECT_EQ(prompts.texts(), QStringList{"是否要删除该盘点单据？"});
    }
    EXPECT_EQ(child<DataGrid>(w_, "gridKcpd")->rowCount(), 0);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd"), "0");
}

// A new sheet never shares a number: the entry window skips the seconds other sheets hold,
// and when another sheet takes the shown number before the first row is written, the row
// starts the sheet under the next free one.
TEST_F(KcpdWindowTest, NewSheetsNeverShareANumber) {
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    const auto takeNumber = [&](const QString& no) {
        ExecSql(
            "insert into jxc_kcpd (gl_djh,g_sn,ck_sn,kc_sl,pd_sl,pd_rq,pd_status,a_name) "
            "values (?,?,?,3,3,'2026-03-01',0,'admin')",
            {no, kGoodsB, kWarehouse});
        taken << no;
    };
    for (int s = 0; s < 5; ++s) takeNumber("PD" + now.addSecs(s).toString("yyMMddhhmmss"));
    QString shown, written;
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Kcpd_Add*>(d);
        EXPECT_TRUE(add);
        if (!add) return int(QDialog::Rejected);
        add->runActivate();
        shown = add->sheetNo();
        EXPECT_FALSE(taken.contains(shown)) << shown.toStdString();
        // Another sheet takes the number while this one has no row yet.
        takeNumber(shown);
        select(add, "gridGoods", "g_sn", kGoodsA);
        click(add, "btnChoose");
        typeCount(add, "7");
        written = add->sheetNo();
        return int(QDialog::Accepted);
    });
    click(w_, "btnAdd");
    SetModalHandler({});
    EXPECT_TRUE(written.startsWith("PD"));
    EXPECT_FALSE(taken.contains(written)) << written.toStdString();
    EXPECT_EQ(rowOf("select gl_djh,pd_sl from jxc_kcpd where g_sn=?", {kGoodsA}),
              (QStringList{written, "7"}));
    EXPECT_EQ(count("jxc_kcpd", "gl_djh=?", {shown}), 1);
    EXPECT_BOOKS_BALANCED();
}

// The wizard's list of uncounted goods shows the warehouse of the chosen sheet only, and
// Esc there (or in the count panel) goes back instead of closing the wizard.
TEST_F(KcpdWindowTest, UncountedListOfTheSheetsWarehouseAndEscBackToStep2) {
    stock(kSecondWarehouse, kGoodsA, 4, 4);
    AddKcpdRow({"PD260301000000", kGoodsA, kWarehouse, "2026-03-01", "清点", 9});
    w_->runActivate();
    QStringList uncounted;
    bool stillOpen = false;
    SetModalHandler([&](QDialog* d) {
        auto* pd = qobject_cast<TF_Kcpd_Pd*>(d);
        EXPECT_TRUE(pd);
        if (!pd) return int(QDialog::Rejected);
        pd->show();
        pd->toggleTick(0);
        EXPECT_TRUE(pd->next1());
        pd->modifyCount();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(child<QLineEdit>(pd, "tpdsl"), &esc);
        EXPECT_TRUE(child<QWidget>(pd, "panelModi")->isHidden());
        EXPECT_EQ(pd->page(), 1);
        click(pd, "btnUncounted");
        EXPECT_EQ(pd->page(), 2);
        auto* grid = child<DataGrid>(pd, "gridStep3");
        for (int r = 0; r < grid->rowCount(); ++r)
            uncounted << ValueText(grid->value(r, "g_sn")) + "|" +
                             ValueText(grid->value(r, "ck_name"));
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(grid->view(), &again);
        EXPECT_EQ(pd->page(), 1);
        stillOpen = pd->isVisible();
        pd->reject();
        return int(QDialog::Rejected);
    });
    click(w_, "btnPd");
    SetModalHandler({});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(uncounted, QStringList{kGoodsB + "|主仓库"});
    EXPECT_EQ(GetFirstValue("select pd_status from jxc_kcpd"), "0");
}

// Each step of the wizard shows its footer whole: step 1 gives the caption with the count
// under the sheet number, not under the narrow tick column where it read "单据合".
TEST_F(KcpdWindowTest, EveryStepsFooterShowsWhole) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    AddKcpdRow({"PD260301000000", kGoodsA, kWarehouse, "2026-03-01", "清点", 9});
    w_->runActivate();
    struct Step {
        const char* grid;
        int page;
        std::function<void(TF_Kcpd_Pd*)> reach;  // from the step before
    };
    const Step steps[] = {
        {"gridStep1", 0, [](TF_Kcpd_Pd*) {}},
        {"gridStep2", 1,
         [](TF_Kcpd_Pd* pd) {
             pd->toggleTick(0);
             EXPECT_TRUE(pd->next1());
         }},
        {"gridStep3", 2, [](TF_Kcpd_Pd* pd) { click(pd, "btnUncounted"); }},
        {"gridStep4", 3,
         [](TF_Kcpd_Pd* pd) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(child<DataGrid>(pd, "gridStep3")->view(), &esc);
             pd->next2();
         }},
    };
    QStringList footers;
    SetModalHandler([&](QDialog* d) {
        auto* pd = qobject_cast<TF_Kcpd_Pd*>(d);
        EXPECT_TRUE(pd);
        if (!pd) return int(QDialog::Rejected);
        pd->show();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.grid);
            s.reach(pd);
            EXPECT_EQ(pd->page(), s.page);
            auto* grid = child<DataGrid>(pd, s.grid);
            grid->grab();
            EXPECT_EQ(CutFooterTexts(grid), QStringList{});
            footers << grid->footerText(0) + "|" + grid->footerText(1);
        }
        pd->reject();
        return int(QDialog::Rejected);
    });
    click(w_, "btnPd");
    SetModalHandler({});
    EXPECT_EQ(footers, (QStringList{"|单据合计：1", "记录数：|1", "记录数：|1", "记录数：|1"}));
}

// The count sheet's totals row says "合计" once, with the sums of both quantities.
TEST_F(KcpdWindowTest, CountSheetTotalsRowIsLabelledOnce) {
    Report r(QStringLiteral("stocktaking_sheet"));
    ReportDataset lines;
    lines.columns = QStringList{"g_sn", "g_name", "kc_sl", "pd_sl"};
    lines.sumColumns = QStringList{"kc_sl", "pd_sl"};
    lines.rows = {{kGoodsA, "尿素", "10", "8"}, {kGoodsB, "磷肥", "3", "4"}};
    r.addDataset(QStringLiteral("lines"), lines);
    const QString html = r.html();
    EXPECT_EQ(html.count(">合计<"), 1) << html.toStdString();
    EXPECT_TRUE(html.contains(">13<") || html.contains(">13.00<")) << html.toStdString();
}

// 录入盘点商品 opened again after its warehouse list was used takes clicks. The clerk opens
// the list with the mouse, picks the other warehouse from it and closes the window, by Esc
// or by 取消; nothing of the list (a popup, a grab of the mouse, a modal state) outlives the
// window, and in the window 新增盘点单 opens next a click into 备注 takes the focus and a
// click on 取消 closes it. The clicks go through the window system's path, as the mouse's do.
TEST_F(KcpdWindowTest, EntryWindowOpenedAgainAfterItsWarehouseListTakesClicks) {
    w_->show();
    w_->activateWindow();
    QTest::qWait(50);
    auto* add = child<QPushButton>(w_, "btnAdd");
    SetModalHandler([](QDialog* d) { return d->exec(); });
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "closed by Esc" : "closed by 取消");
        QStringList seen;
        int opening = 0;
        bool busy = false;
        // Runs once in each window 新增盘点单 opens: the first uses the list and is closed,
        // the second is clicked into and closed by its button.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            TF_Kcpd_Add* entry = F_Kcpd_Add;
            if (busy || !entry || !entry->isVisible()) return;
            busy = true;
            auto* box = child<QComboBox>(entry, "comCk");
            // The clerk clicks into the window once it is shown, active and filled: the timer
            // may fire while the window still fills its lists.
            EXPECT_TRUE(QTest::qWaitFor(
                [entry, box] { return entry->isActiveWindow() && box->count() > 1; }, 2000));
            QTest::qWait(100);
            auto* cancel = child<QPushButton>(entry, "btnCancel");
            if (opening++ == 0) {
                QTest::mouseClick(box, Qt::LeftButton);
                QAbstractItemView* list = box->view();
                seen << (QTest::qWaitFor([list] { return list->isVisible(); }, 2000) ? "list shown"
                                                                                     : "no list");
                // A press held a moment on the other warehouse, then released, as a hand does:
                // once the list is laid out where it shows (a loaded machine lays it out late)
                // and past the time in which the list takes a release for the opening click's.
                const QModelIndex other = list->model()->index(1, 0);
                EXPECT_TRUE(QTest::qWaitFor(
                    [list, other] {
                        const QRect r = list->visualRect(other);
                        return r.isValid() && list->viewport()->rect().contains(r.center());
                    },
                    2000));
                QTest::qWait(QApplication::doubleClickInterval() + 100);
                const QPoint item = list->visualRect(other).center();
                QTest::mouseMove(list->viewport(), item);
                QTest::mousePress(list->viewport(), Qt::LeftButton, {}, item);
                QTest::qWait(300);
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, item);
                EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
                seen << box->currentData().toString();
                if (byEsc)
                    QTest::keyClick(entry, Qt::Key_Escape);
                else
                    QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                seen << (QApplication::activePopupWidget() ? "popup left" : "no popup");
                seen << (QWidget::mouseGrabber() ? "mouse grabbed" : "mouse free");
                auto* note = child<QLineEdit>(entry, "tnote");
                QTest::mouseClick(note, Qt::LeftButton);
                seen << (QApplication::focusWidget() == note ? "备注 clicked" : "click lost");
                QTest::mouseClick(cancel, Qt::LeftButton);
                QTest::qWait(50);
                seen << (entry->isVisible() ? "still open" : "closed");
                if (entry->isVisible()) entry->reject();
            }
            busy = false;
        });
        watch.start(50);
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::qWait(100);
        EXPECT_FALSE(F_Kcpd_Add->isVisible()) << "the first window closed";
        QTest::mouseClick(add, Qt::LeftButton);
        watch.stop();
        EXPECT_EQ(seen, (QStringList{"list shown", kSecondWarehouse, "no popup", "mouse free",
                                     "备注 clicked", "closed"}));
    }
}

}  // namespace
