// The account summary through its controls: the tree, the barred box and the search
// narrowing the list, the pop-up menu of a row's kind opening an account window with its
// globals, the quick reminder saved from the goods panel, and the hand-over of the panel's
// goods, note and date to the reminder dialog.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "accounts_fixture.h"
#include "datagrid.h"
#include "globals.h"
#include "goods7_panel.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "sjtxgl.h"
#include "skins.h"
#include "zmhz.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class ZmhzWindowTest : public AccountsTest {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Zmhz, F_Zmhz = nullptr;
        delete F_Sjtxgl_Add, F_Sjtxgl_Add = nullptr;
        TF_Zmhz::windowDoor = nullptr;
        for (QString* g : {&callerTag, &callerParam, &currentGoodsCode, &curAdminName}) g->clear();
        AccountsTest::TearDown();
    }
    TF_Zmhz* open() {
        if (!F_Zmhz) F_Zmhz = new TF_Zmhz();
        F_Zmhz->show();
        return F_Zmhz;
    }
    static QStringList names(const DataGrid* g) {
        QStringList out;
        for (int r : g->visibleRows()) out << g->value(r, QStringLiteral("ghskh")).toString();
        return out;
    }
    static QTreeWidgetItem* node(TF_Zmhz* w, const QString& text) {
        const QList<QTreeWidgetItem*> found =
            w->treeView->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    static void clickNode(TF_Zmhz* w, const QString& text) {
        QTreeWidgetItem* item = node(w, text);
        ASSERT_TRUE(item) << text.toStdString();
        w->treeView->setCurrentItem(item);
        emit w->treeView->itemClicked(item, 0);
    }
    static QAction* action(QMenu* m, const QString& text) {
        for (QAction* a : m->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }
};

TEST_F(ZmhzWindowTest, FiltersAndMenusThroughTheControls) {
    postSale(kS1, seed::kGoodsA, 7, 10, 30);
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_forbid=1 where ghs_sn=?"), {seed::kSupplier});
    TF_Zmhz* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("供货商、客户账目汇总"));
    EXPECT_EQ(w->comZone->currentText(), QStringLiteral("所有地区"));
    // The barred supplier is hidden; suppliers first.
    EXPECT_EQ(names(w->grid), QStringList({QStringLiteral("普通供货商"), QStringLiteral("普通客户"),
                                           seed::kCustomerName}));
    EXPECT_EQ(w->grid->footerText(0), QStringLiteral("合计：3"));
    EXPECT_EQ(w->grid->footerValue(w->grid->columnOf(QStringLiteral("wfje"))).toDouble(), 40);
    w->cForbid->setChecked(true);
    EXPECT_EQ(names(w->grid).size(), 4);
    clickNode(w, QStringLiteral("所有客户分类"));
    EXPECT_EQ(names(w->grid), QStringList({QStringLiteral("普通客户"), seed::kCustomerName}));
    EXPECT_TRUE(node(w, QStringLiteral("所有客户分类"))->font(0).bold());
    EXPECT_FALSE(node(w, QStringLiteral("所有供货商、客户"))->font(0).bold());

    // The customer row's menu opens the customer account window with its name, and the
    // globals are cleared afterwards.
    ASSERT_TRUE(w->grid->locate(QStringLiteral("ghskh"), seed::kCustomerName));
    QDialog accountWindow;
    QString seenTag, seenParam;
    TF_Zmhz::windowDoor = [&](const QString& className) {
        return className == QLatin1String("TF_WlzwKh") ? &accountWindow : nullptr;
    };
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, &accountWindow);
        seenTag = callerTag;
        seenParam = callerParam;
        return int(QDialog::Rejected);
    });
    QMenu* menu = w->prepareMenu();
    EXPECT_EQ(menu, w->customerMenu);
    action(menu, QStringLiteral("客户回款明细(&V)"))->trigger();
    EXPECT_EQ(seenTag, QStringLiteral("spxs5"));
    EXPECT_EQ(seenParam, seed::kCustomerName);
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_TRUE(callerParam.isEmpty());
    // A window not available says so and opens nothing.
    {
        ScriptedPrompts prompts;
        action(menu, QStringLiteral("退货信息查询(&X)"))->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("该窗口尚未接通！")});
    }

    // A search with no match: the partner entries are disabled, the panel entry is not.
    w->tname->setText(QStringLiteral("没有这个"));
    click(w, "btnSearch");
    EXPECT_EQ(w->grid->rowCount(), 0);
    menu = w->prepareMenu();
    EXPECT_FALSE(action(menu, QStringLiteral("客户往来账务(&U)"))->isEnabled());
    EXPECT_FALSE(action(menu, QStringLiteral("打印(&Y)"))->isEnabled());
    EXPECT_TRUE(w->panelAction->isEnabled());
    EXPECT_EQ(w->panelAction->text(), QStringLiteral("显示添加商品事件提醒的面板(&Z)"));
    w->panelAction->trigger();
    EXPECT_FALSE(w->remindPanel->isHidden());
    EXPECT_TRUE(w->btnDisp->isHidden());
    w->prepareMenu();
    EXPECT_EQ(w->panelAction->text(), QStringLiteral("隐藏添加商品事件提醒的面板(&Z)"));
}

// The print is titled as the window, not as another report.
TEST_F(ZmhzWindowTest, ThePrintIsTitledAsTheWindow) {
    ASSERT_TRUE(PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    TF_Zmhz* w = open();
    ASSERT_GT(w->grid->rowCount(), 0);
    int previews = 0;
    const QString paper = PrintedText([w] { click(w, "btnPrint"); }, &previews);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(paper.contains(PaperForm(QStringLiteral("供货商、客户账目汇总"))))
        << paper.toStdString();
    EXPECT_FALSE(paper.contains(QStringLiteral("费用及收入明细表")));
}

TEST_F(ZmhzWindowTest, QuickReminderFromTheGoodsPanelAndTheHandOver) {
    curAdminName = QStringLiteral("admin");
    const QString nameA =
        GetFirstValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {seed::kGoodsA});
    const QString nameB =
        GetFirstValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {seed::kGoodsB});
    TF_Zmhz* w = open();
    click(w, "btnDisp");
    // Typing shows the goods list filtered; "确定" takes the item into the box.
    w->tKey->setText(seed::kGoodsA);
    emit w->tKey->textEdited(seed::kGoodsA);
    ASSERT_TRUE(w->goodsPanel->isVisible());
    EXPECT_EQ(w->goodsPanel->grid->visibleRows().size(), 1);
    click(w->goodsPanel, "btnGoodsOK");
    EXPECT_FALSE(w->goodsPanel->isVisible());
    EXPECT_EQ(w->tKey->text(), nameA);
    w->tdate->setDate(QDate(2024, 6, 1));
    w->tnote->setText(QStringLiteral("补货"));
    // Another window leaves its goods item behind before the save.
    currentGoodsCode = seed::kGoodsB;
    {
        ScriptedPrompts prompts;
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("保存成功！")});
    }
    EXPECT_EQ(rowOf(QStringLiteral("select g_sn,tx_dx,tx_fs,tx_sj,tx_note from jxc_tx")),
              QStringList({seed::kGoodsA, QStringLiteral("-1"), QStringLiteral("1"),
                           QStringLiteral("2024-06-01"), QStringLiteral("补货")}));
    EXPECT_TRUE(w->tKey->text().isEmpty());
    EXPECT_TRUE(w->tnote->text().isEmpty());

    // The detailed settings: the dialog keeps the panel's goods, note and date and saves
    // for the item the box names (typed here), whatever currentGoodsCode held.
    w->tKey->setText(nameB);
    w->tnote->setText(QStringLiteral("每周检查"));
    w->tdate->setDate(QDate(2024, 7, 2));
    currentGoodsCode = seed::kGoodsA;
    QString seenTag;
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Sjtxgl_Add*>(d);
        EXPECT_TRUE(add);
        if (!add) return int(QDialog::Rejected);
        seenTag = callerTag;
        add->show();
        EXPECT_EQ(add->tname->text(), nameB);
        EXPECT_EQ(add->tnote->toPlainText(), QStringLiteral("每周检查"));
        EXPECT_EQ(add->tdate->date(), QDate(2024, 7, 2));
        add->comFs->setCurrentIndex(2);
        add->weekdays[0]->setChecked(true);
        add->weekdays[6]->setChecked(true);
        click(add, "btnOK");
        const int result = add->result();
        add->hide();
        return result;
    });
    action(w->panelMenu, QStringLiteral("显示商品提醒的详细设置(&Z)"))->trigger();
    EXPECT_EQ(seenTag, QStringLiteral("zmhz"));
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_EQ(rowOf(QStringLiteral("select g_sn,tx_dx,tx_fs,tx_sj,tx_note from jxc_tx "
                                   "order by id desc")),
              QStringList({seed::kGoodsB, QStringLiteral("-1"), QStringLiteral("3"),
                           QStringLiteral("每周1,7"), QStringLiteral("每周检查")}));

    // Opened by anything else, the dialog starts empty with no goods item.
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Sjtxgl_Add*>(d);
        add->show();
        EXPECT_TRUE(add->tname->text().isEmpty());
        EXPECT_TRUE(add->tnote->toPlainText().isEmpty());
        EXPECT_EQ(add->tdate->date(), QDate::currentDate());
        EXPECT_TRUE(currentGoodsCode.isEmpty());
        ScriptedPrompts prompts;
        click(add, "btnOK");
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("提醒商品必须填写！")});
        add->hide();
        return int(QDialog::Rejected);
    });
    callerTag = QStringLiteral("sjtxgl");
    ShowModal(F_Sjtxgl_Add);
    EXPECT_EQ(GetFirstValue(QStringLiteral("select count(*) from jxc_tx")), "2");
}

}  // namespace

TEST_F(ZmhzWindowTest, ReadableInAnySkinAndWholeAtItsSize) {
    TF_Zmhz* w = open();
    w->layout()->activate();
    QApplication::processEvents();
    // The selected node in the alert tone, the others in the skin's text colour (no colour of
    // their own).
    const auto expectColours = [w] {
        for (QTreeWidgetItemIterator it(w->treeView); *it; ++it) {
            SCOPED_TRACE((*it)->text(0).toStdString());
            if (*it == w->treeView->currentItem())
                EXPECT_EQ((*it)->foreground(0).color(), Skins::toneColour(TextTone::Alert));
            else
                EXPECT_FALSE((*it)->data(0, Qt::ForegroundRole).isValid());
        }
    };
    expectColours();
    clickNode(w, QStringLiteral("所有客户分类"));
    expectColours();

    // Every column, "未付金额" the last, lies within the grid at the window's size.
    QTableView* v = w->grid->view();
    const int col = w->grid->columnOf(QStringLiteral("wfje"));
    ASSERT_GE(col, 0);
    EXPECT_GE(v->columnViewportPosition(col), 0);
    EXPECT_LE(v->columnViewportPosition(col) + v->columnWidth(col), v->viewport()->width());

    // The reminder panel's boxes show a long goods name, note and the date whole.
    click(w, "btnDisp");
    w->layout()->activate();
    QApplication::processEvents();
    const QString goods(12, QChar(0x80A5));
    const QString note(20, QChar(0x80A5));
    w->tKey->setText(goods);
    w->tnote->setText(note);
    EXPECT_GE(w->tKey->width(), w->tKey->fontMetrics().horizontalAdvance(goods) + 8);
    EXPECT_GE(w->tnote->width(), w->tnote->fontMetrics().horizontalAdvance(note) + 8);
    EXPECT_GE(w->tdate->width(), w->tdate->sizeHint().width());
}
