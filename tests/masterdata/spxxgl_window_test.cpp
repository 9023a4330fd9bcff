/*
 * Drives the goods catalogue and the windows it opens through their own widgets, then checks the
 * prompts, fields and database rows that result. A test fills the tables, opens the catalogue and
 * clicks or calls an action; a dialog opened on the way goes to the function given to
 * SetModalHandler, which works it as the operator would and returns its result code. Such a
 * function may be entered again while it is still running, when one dialog opens another.
 * ScriptedPrompts collects the message texts and supplies the answers. The windows hang on global
 * pointers, which the fixture resets after each test.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

#include "books.h"
#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "dwgl.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "spxxgl.h"
#include "spxxgl_add.h"
#include "spxxgl_copy.h"
#include "spxxgl_logic.h"
#include "spxxgl_price.h"
#include "tips.h"

using namespace jxc;
using jxc::test::child;

namespace {

// Gives a test one goods class, 化肥, under the root class 1, and helpers to open the catalogue and
// to store goods in that class. The windows live in globals, so a test may create them and leave
// their removal to TearDown.
class GoodsWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        cid = AddGoodsClass(1);
        RenameGoodsClass(cid, QStringLiteral("化肥"));
    }
    void TearDown() override {
        // The handler goes first: it may hold references to locals of the test body, which have
        // ended by now.
        SetModalHandler({});
        delete F_Spxxgl;  // owns the windows it opened
        F_Spxxgl = nullptr;
        // These windows went with the catalogue, so the pointers are only cleared; a delete here
        // would free them twice.
        F_Spxxgl_Add = nullptr;
        F_Spxxgl_Copy = nullptr;  // owned by the add window
        F_Spxxgl_Modi = nullptr;
        F_Spxxgl_Price = nullptr;
        F_Spxxgl_Price_Modi = nullptr;
        F_Dwgl = nullptr;
        F_Dwgl_Add = nullptr;
        // A global setting that a test may have switched on; left set, it would carry automatic
        // codes into the next test.
        autoGoodsCode.clear();
        AccountSetTest::TearDown();
    }
    // Builds a catalogue and runs its activation by hand, as the window is not shown. It
    // overwrites F_Spxxgl without deleting an older window, so a test that needs a second
    // catalogue deletes the first one itself.
    TF_Spxxgl* catalogue() {
        F_Spxxgl = new TF_Spxxgl;
        F_Spxxgl->runActivate();
        return F_Spxxgl;
    }
    // Stores an item directly, without a window. Prices, opening quantity and warehouse stay at
    // the defaults of GoodsInput; a test that needs them fills its own input.
    void addGoods(const QString& sn, const QString& name) {
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = cid;
        in.classSn = GoodsClassByCid(cid).sn;
        in.sn = sn;
        in.name = name;
        in.unit = QStringLiteral("袋");
        SaveNewGoods(in, CurrentMonth());
    }
    qint64 cid = 0;
};

// With no warehouse stored, adding and pasting are both refused with a message and open no dialog.
// The warehouses are deleted only after the catalogue is open, so the refusal has to come from a
// check made at the action itself.
TEST_F(GoodsWindowTest, AddAndPasteNeedAWarehouse) {
    addGoods("W1", "甲");
    TF_Spxxgl* w = catalogue();
    ExecSql("delete from jxc_ckxx");
    int opened = 0;
    SetModalHandler([&](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });
    test::ScriptedPrompts prompts;
    child<QPushButton>(w, "BtnAdd")->click();
    w->goodsGrid()->setCurrentRow(w->goodsGrid()->visibleRows().first());
    w->copyGoods();
    w->pasteGoods();
    EXPECT_EQ(opened, 0);
    // At least two messages, not exactly two: the first belongs to the click on BtnAdd and the
    // last to the paste, and copying may add one between them.
    ASSERT_GE(prompts.texts().size(), 2);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("请先添加仓库信息！"));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("请先添加仓库信息！"));
}

// Adds an item from the class choice to the save with automatic codes switched on. The goods table
// then holds the entered price, and the stock table the opening quantity: 5 at a cost price of 2
// in warehouse 100001.
TEST_F(GoodsWindowTest, AddWindowSavesGoodsWithAutomaticCodeAndOpeningStock) {
    autoGoodsCode = QStringLiteral("1");
    TF_Spxxgl* w = catalogue();
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Spxxgl_Add*>(d);
        EXPECT_NE(add, nullptr);
        // EXPECT_NE records the failure and runs on, so the null pointer needs its own way out
        // before it is used.
        if (!add) return int(QDialog::Rejected);
        add->runActivate();
        add->classTree()->selectCid(cid);
        add->confirmClass();
        EXPECT_EQ(child<QLineEdit>(add, "EditSn")->text(), QStringLiteral("20000001"));
        EXPECT_EQ(child<QLineEdit>(add, "EditClass")->text(), QStringLiteral("化肥"));
        child<QLineEdit>(add, "EditName")->setText(QStringLiteral("尿素"));
        QComboBox* unit = child<QComboBox>(add, "ComboDw");
        EXPECT_EQ(unit->itemText(0), QStringLiteral("增加新单位..."));
        // Entry 0 of this list is a command, not a unit, and a change of selection can open the
        // unit window. With signals blocked the text is set without starting that.
        unit->blockSignals(true);
        unit->setCurrentText(QStringLiteral("袋"));
        unit->blockSignals(false);
        child<QLineEdit>(add, "EditJj")->setText(QStringLiteral("￥2.00"));
        child<QLineEdit>(add, "EditQty")->setText(QStringLiteral("5"));
        add->save();
        return int(QDialog::Rejected);
    });
    test::ScriptedPrompts prompts;
    child<QPushButton>(w, "BtnAdd")->click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(count("jxc_goods", "g_sn='20000001' and g_name='尿素' and dw_name='袋' and g_jj=2"),
              1);
    EXPECT_EQ(count("jxc_kcsp", "g_sn='20000001' and kc_sl=5 and kc_cbj=2 and ck_sn='100001'"), 1);
    EXPECT_EQ(w->goodsGrid()->rowCount(), 1);
    EXPECT_BOOKS_BALANCED();
}

// A copy of an item with 50 in stock, by the catalogue's 复制/粘贴 and by the add
// window's 从老商品复制: it starts with 期初数量 0 and is saved without stock; the original
// keeps its 50, and no stock or value comes from nothing.
TEST_F(GoodsWindowTest, ACopyStartsWithoutTheOriginalsStock) {
    {
        // W1 is stored with 50 at a purchase price of 4 in warehouse 100001, so a copy that took
        // over the quantity would raise the total stock to 100.
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = cid;
        in.classSn = GoodsClassByCid(cid).sn;
        in.sn = QStringLiteral("W1");
        in.name = QStringLiteral("甲");
        in.unit = QStringLiteral("袋");
        in.purchasePrice = 4;
        in.openingQty = 50;
        in.warehouseSn = QStringLiteral("100001");
        SaveNewGoods(in, CurrentMonth());
    }
    ASSERT_EQ(count("jxc_goods", "g_sn='W1' and g_kc=50"), 1);
    const auto baseline = test::BooksBaseline::Take();
    struct Case {
        const char* how;
        bool paste;
        QString name;
    };
    const Case cases[] = {
        {"复制/粘贴", true, QStringLiteral("甲二")},
        {"从老商品复制", false, QStringLiteral("甲三")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts with new windows. Deleting the catalogue takes the add and copy windows
        // with it, so their pointers are cleared before the next catalogue is built; in the first
        // pass there is nothing to delete.
        delete F_Spxxgl;
        F_Spxxgl_Add = nullptr;
        F_Spxxgl_Copy = nullptr;
        TF_Spxxgl* w = catalogue();
        // A text that is no quantity: if the handler never gets as far as reading EditQty, the
        // comparison with 0 fails.
        QString shownQty = "?";
        SetModalHandler([&](QDialog* d) {
            // The handler serves two dialogs. openCopy below opens the copy window from inside the
            // handler, which is then entered a second time and takes this branch; returning
            // copy->result() passes on what confirm decided.
            if (auto* copy = qobject_cast<TF_Spxxgl_Copy*>(d)) {
                copy->runActivate();
                EXPECT_TRUE(copy->grid()->locate("g_sn", "W1"));
                copy->confirm();
                return copy->result();
            }
            auto* add = qobject_cast<TF_Spxxgl_Add*>(d);
            EXPECT_NE(add, nullptr);
            if (!add) return int(QDialog::Rejected);
            // Pasting hands over a window that is already filled, whereas the other way starts
            // with an empty add window and fetches W1 through the copy window.
            if (!c.paste) {
                add->runActivate();
                add->openCopy();
            }
            shownQty = child<QLineEdit>(add, "EditQty")->text();
            child<QLineEdit>(add, "EditName")->setText(c.name);
            add->save();
            return int(QDialog::Rejected);
        });
        test::ScriptedPrompts prompts;
        if (c.paste) {
            ASSERT_TRUE(w->goodsGrid()->locate("g_sn", "W1"));
            w->copyGoods();
            w->pasteGoods();
        } else {
            child<QPushButton>(w, "BtnAdd")->click();
        }
        // The handler refers to variables of this pass and must not outlive them.
        SetModalHandler({});
        EXPECT_EQ(shownQty, "0");
        const QString copySn = GetFirstValue("select g_sn from jxc_goods where g_name=?", {c.name});
        ASSERT_FALSE(copySn.isEmpty()) << prompts.texts().join("|").toStdString();
        EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn=?", {copySn}).toDouble(), 0);
        // Counts only rows with a quantity, so an empty stock row for the copy is allowed.
        EXPECT_EQ(count("jxc_kcsp", "g_sn=? and kc_sl<>0", {copySn}), 0);
        EXPECT_EQ(GetFirstValue("select sum(kc_sl) from jxc_kcsp").toDouble(), 50);
        EXPECT_BOOKS_BALANCED(baseline);
    }
}

TEST_F(GoodsWindowTest, AddWindowRefusesADuplicateName) {
    addGoods("D1", "尿素");
    TF_Spxxgl* w = catalogue();
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Spxxgl_Add*>(d);
        add->runActivate();
        add->classTree()->selectCid(cid);
        add->confirmClass();
        child<QLineEdit>(add, "EditSn")->setText("D2");
        child<QLineEdit>(add, "EditName")->setText("尿素");
        child<QComboBox>(add, "ComboDw")->setCurrentText("袋");
        add->save();
        return int(QDialog::Rejected);
    });
    test::ScriptedPrompts prompts;
    w->addGoods();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("商品名称已经存在，请重新输入！")});
    EXPECT_EQ(count("jxc_goods", "g_sn='D2'"), 0);
}

// Covers three ways a delete can end: refused because a line in jxc_shsp names the item, declined
// by the operator, and carried out. Only X1 is left at the end.
TEST_F(GoodsWindowTest, DeleteRefusesGoodsWithPendingLinesAndAsksOtherwise) {
    addGoods("X1", "甲");
    addGoods("X2", "乙");
    ExecSql("insert into jxc_shsp (g_sn) values ('X1')");
    TF_Spxxgl* w = catalogue();
    test::ScriptedPrompts prompts;
    w->goodsGrid()->locate("g_sn", "X1");
    w->deleteGoods();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("该商品已发生过业务，不能删除！"));
    EXPECT_EQ(count("jxc_goods", "g_sn='X1'"), 1);
    w->goodsGrid()->locate("g_sn", "X2");
    prompts.answer(PromptAnswer::No);
    w->deleteGoods();
    EXPECT_EQ(count("jxc_goods", "g_sn='X2'"), 1);
    prompts.answer(PromptAnswer::Yes);
    w->deleteGoods();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("您确定要删除该商品信息吗！"));
    EXPECT_EQ(count("jxc_goods", "g_sn='X2'"), 0);
    EXPECT_EQ(w->goodsGrid()->rowCount(), 1);
    EXPECT_BOOKS_BALANCED();
}

// Barred goods are hidden while CheckJy is unticked. Barring an item in that state ticks the box,
// or the row would vanish under the operator; unticking it afterwards does hide the row.
TEST_F(GoodsWindowTest, BarringWhileBarredAreHiddenTicksTheBoxAndKeepsTheItemVisible) {
    addGoods("B1", "甲");
    TF_Spxxgl* w = catalogue();
    auto* box = child<QCheckBox>(w, "CheckJy");
    EXPECT_FALSE(box->isChecked());
    w->goodsGrid()->locate("g_sn", "B1");
    w->toggleBarred();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(count("jxc_goods", "g_sn='B1' and g_jy=1"), 1);
    EXPECT_TRUE(w->goodsGrid()->locate("g_sn", "B1"));
    box->setChecked(false);
    EXPECT_FALSE(w->goodsGrid()->locate("g_sn", "B1"));
}

// Walks the class filter from narrow to wide: the subclass shows F2 alone, its parent 化肥 shows F1
// and F2 because subclasses are included, and so does the root.
TEST_F(GoodsWindowTest, ClassFilterAndSearch) {
    const qint64 sub = AddGoodsClass(cid);  // code 1000100
    addGoods("F1", "甲");
    GoodsInput in;
    in.className = "x";
    in.classCid = sub;
    in.classSn = GoodsClassByCid(sub).sn;
    in.sn = "F2";
    in.name = QStringLiteral("复合肥");
    in.unit = "袋";
    SaveNewGoods(in, CurrentMonth());
    TF_Spxxgl* w = catalogue();
    GoodsClassTree* tree = w->classTree();
    // Selecting a node in code does not emit itemClicked, so the click is emitted by hand to run
    // the filter.
    emit tree->itemClicked(tree->itemOf(sub), 0);
    EXPECT_EQ(w->goodsGrid()->rowCount(), 1);
    emit tree->itemClicked(tree->itemOf(cid), 0);
    EXPECT_EQ(w->goodsGrid()->rowCount(), 2);
    emit tree->itemClicked(tree->itemOf(1), 0);
    EXPECT_EQ(w->goodsGrid()->rowCount(), 2);
    // fhf stands for the pinyin initials of 复合肥, fu he fei; 甲 does not match them, so one row is
    // left.
    child<QLineEdit>(w, "EditSearch")->setText("fhf");
    EXPECT_EQ(w->goodsGrid()->rowCount(), 1);
}

// The goods list prints under the filter that filled it: the class taken from the class
// list, not the node the tree shows; a searched text, which spans every class.
TEST_F(GoodsWindowTest, ListPrintNamesTheFilterThatFilledTheList) {
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    const qint64 pests = AddGoodsClass(1);
    RenameGoodsClass(pests, QStringLiteral("农药"));
    addGoods("N1", "尿素");
    addGoods("N2", "大颗粒尿素");
    GoodsInput in;
    in.className = QStringLiteral("农药");
    in.classCid = pests;
    in.classSn = GoodsClassByCid(pests).sn;
    in.sn = "P1";
    in.name = QStringLiteral("敌敌畏");
    in.unit = QStringLiteral("袋");
    SaveNewGoods(in, CurrentMonth());
    TF_Spxxgl* w = catalogue();
    GoodsClassTree* tree = w->classTree();
    auto* classList = child<DataGrid>(w, "GridGoodsClass2");
    // Runs the print and returns the text found on the paper; paper() brings an expected text into
    // the form in which the two can be compared.
    const auto print = [w] { return test::PrintedText([w] { w->printGoodsList(); }); };
    const auto paper = [](const char* s) { return test::PaperForm(QString::fromUtf8(s)); };

    // The tree stands on 农药; 化肥 is then taken from the class list.
    tree->setCurrentItem(tree->itemOf(pests));
    emit tree->itemClicked(tree->itemOf(pests), 0);
    ASSERT_TRUE(classList->locate(QStringLiteral("gc_name"), QStringLiteral("化肥")));
    emit classList->rowActivated(classList->currentRow());
    // Two rows, N1 and N2, show that the class list has taken over while the tree still stands on
    // 农药, the state in which a heading read from the tree would be wrong.
    ASSERT_EQ(w->goodsGrid()->rowCount(), 2);
    QString text = print();
    EXPECT_TRUE(text.contains(paper("商品类别：化肥"))) << text.toStdString();
    EXPECT_FALSE(text.contains(paper("农药"))) << text.toStdString();
    EXPECT_FALSE(text.contains(paper("敌敌畏")));

    // A searched text lists every class's matches: the print names the text, not 农药.
    child<QLineEdit>(w, "EditSearch")->setText(QStringLiteral("尿素"));
    ASSERT_EQ(w->goodsGrid()->rowCount(), 2);
    text = print();
    EXPECT_TRUE(text.contains(paper("商品类别：所有类别"))) << text.toStdString();
    EXPECT_TRUE(text.contains(paper("查询：尿素"))) << text.toStdString();
    EXPECT_TRUE(text.contains(paper("大颗粒尿素")));
    EXPECT_FALSE(text.contains(paper("农药"))) << text.toStdString();

    // A click on the tree's node narrows the list again, and the print follows it.
    emit tree->itemClicked(tree->itemOf(pests), 0);
    text = print();
    EXPECT_TRUE(text.contains(paper("商品类别：农药"))) << text.toStdString();
    EXPECT_TRUE(text.contains(paper("敌敌畏")));
    EXPECT_FALSE(text.contains(paper("尿素")));
}

// updateMenu sets the actions from the selected node, so it is called again after each selection.
// 化肥 follows as the contrast: without it, a delete action that is disabled for every class would
// pass too.
TEST_F(GoodsWindowTest, RootClassMenuOffersOnlyCreate) {
    TF_Spxxgl* w = catalogue();
    GoodsClassTree* tree = w->classTree();
    tree->selectCid(1);
    tree->updateMenu();
    EXPECT_TRUE(tree->createAction()->isEnabled());
    for (QAction* a : {tree->deleteAction(), tree->renameAction(), tree->upAction(),
                       tree->downAction(), tree->dragAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    tree->selectCid(cid);
    tree->updateMenu();
    EXPECT_TRUE(tree->deleteAction()->isEnabled());
}

// Picking entry 0 opens the unit window, which opens the name window in turn. After both have
// closed, the add window's list holds the new unit at index 1, below the command entry, and has it
// selected.
TEST_F(GoodsWindowTest, NewUnitFromTheAddWindowIsSelectedInItsList) {
    TF_Spxxgl* w = catalogue();
    F_Spxxgl_Add = new TF_Spxxgl_Add(w);
    F_Spxxgl_Add->runActivate();
    QComboBox* unit = F_Spxxgl_Add->unitList();
    SetModalHandler([&](QDialog* d) {
        if (auto* list = qobject_cast<TF_Dwgl*>(d)) {
            list->runActivate();
            list->addItem();
            return int(QDialog::Rejected);
        }
        if (auto* add = qobject_cast<TF_Dwgl_Add*>(d)) {
            add->runActivate();
            // Typed with blanks around it; the stored and the listed name are 吨 without them.
            add->nameBox()->setText(QStringLiteral(" 吨 "));
            add->save();
            return int(QDialog::Accepted);
        }
        ADD_FAILURE() << "unexpected dialog";
        return int(QDialog::Rejected);
    });
    unit->setCurrentIndex(0);  // "增加新单位..."
    EXPECT_EQ(unit->itemText(0), QStringLiteral("增加新单位..."));
    EXPECT_EQ(unit->itemText(1), QStringLiteral("吨"));
    EXPECT_EQ(unit->currentIndex(), 1);
    EXPECT_EQ(count("jxc_dw", "dw_name='吨' and dw_sn='100006'"), 1);
}

// Choosing a class in the class panel leaves every field where the first showing put it,
// so the next click lands in the field the operator aims at.
TEST_F(GoodsWindowTest, FieldsStayInPlaceWhenAClassIsChosen) {
    addGoods("P1", "甲");
    TF_Spxxgl* catalogueWindow = catalogue();
    F_Spxxgl_Add = new TF_Spxxgl_Add(catalogueWindow);
    F_Spxxgl_Modi = new TF_Spxxgl_Modi(catalogueWindow);
    F_Spxxgl_Modi->goodsId = GetFirstValue("select id from jxc_goods where g_sn='P1'").toLongLong();
    // Lists the fields as name and position, in the form "EditSn 120,40", measured from the
    // window's own corner, so moving the window itself changes nothing. A field the window does
    // not have is left out.
    const auto places = [](QWidget* w) {
        QStringList out;
        for (const char* name :
             {"EditClass", "EditSn", "EditName", "EditTm", "ComboGgxh", "ComboColor", "ComboDw",
              "EditJj", "EditSj", "EditZdkc", "EditSccs", "EditBz", "EditQty", "BtnSave"})
            if (auto* f = w->findChild<QWidget*>(QLatin1String(name)))
                out << QStringLiteral("%1 %2,%3")
                           .arg(QLatin1String(name))
                           .arg(f->mapTo(w, QPoint()).x())
                           .arg(f->mapTo(w, QPoint()).y());
        return out;
    };
    for (GoodsEditWindow* w : {static_cast<GoodsEditWindow*>(F_Spxxgl_Add),
                               static_cast<GoodsEditWindow*>(F_Spxxgl_Modi)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        // Layouts settle while events are handled; without this the positions could be read too
        // early.
        QApplication::processEvents();
        const QStringList before = places(w);
        // At most one of the 14 names may be missing; otherwise two nearly empty lists could
        // compare equal.
        EXPECT_GE(before.size(), 13);
        child<QPushButton>(w, "BtnClass")->click();
        QApplication::processEvents();
        EXPECT_TRUE(w->classPanel()->isVisible());
        w->classTree()->selectCid(cid);
        child<QPushButton>(w, "BtnClassOk")->click();
        QApplication::processEvents();
        EXPECT_FALSE(w->classPanel()->isVisible());
        EXPECT_EQ(child<QLineEdit>(w, "EditClass")->text(), QStringLiteral("化肥"));
        EXPECT_EQ(places(w), before);
        w->hide();
    }
}

// A click into the read-only class box shows the class panel, as the box's button does, in
// every window that has the box.
TEST_F(GoodsWindowTest, ClickIntoTheClassBoxShowsTheClassPanel) {
    addGoods("P1", "甲");
    TF_Spxxgl* catalogueWindow = catalogue();
    F_Spxxgl_Add = new TF_Spxxgl_Add(catalogueWindow);
    F_Spxxgl_Modi = new TF_Spxxgl_Modi(catalogueWindow);
    F_Spxxgl_Modi->goodsId = GetFirstValue("select id from jxc_goods where g_sn='P1'").toLongLong();
    auto* quick = new TF_Cgjh_Goods_Add(catalogueWindow);
    // Builds a left-button event 5 pixels inside the box and delivers it at once. On the release
    // the left button is named as the cause but no longer as held down, which is how Qt reports
    // it.
    const auto click = [](QWidget* box, QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    for (GoodsEditWindow* w :
         std::initializer_list<GoodsEditWindow*>{F_Spxxgl_Add, F_Spxxgl_Modi, quick}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::processEvents();
        auto* box = child<QLineEdit>(w, "EditClass");
        ASSERT_TRUE(box->isReadOnly());
        ASSERT_FALSE(w->classPanel()->isVisible());
        test::ScriptedPrompts none;
        click(box, QEvent::MouseButtonPress);
        click(box, QEvent::MouseButtonRelease);
        QApplication::processEvents();
        EXPECT_TRUE(w->classPanel()->isVisible());
        // Chosen from there, the class goes into the box and the panel away.
        w->classTree()->selectCid(cid);
        child<QPushButton>(w, "BtnClassOk")->click();
        EXPECT_EQ(box->text(), QStringLiteral("化肥"));
        EXPECT_FALSE(w->classPanel()->isVisible());
        w->hide();
    }
}

// The class and name lists left open when a goods window is closed do not come back with its
// next showing.
TEST_F(GoodsWindowTest, ListsLeftOpenStayAwayAtTheNextShowing) {
    addGoods("P1", "甲");
    TF_Spxxgl* catalogueWindow = catalogue();
    F_Spxxgl_Add = new TF_Spxxgl_Add(catalogueWindow);
    F_Spxxgl_Modi = new TF_Spxxgl_Modi(catalogueWindow);
    F_Spxxgl_Modi->goodsId = GetFirstValue("select id from jxc_goods where g_sn='P1'").toLongLong();
    auto* quick = new TF_Cgjh_Goods_Add(catalogueWindow);
    for (GoodsEditWindow* w :
         std::initializer_list<GoodsEditWindow*>{F_Spxxgl_Add, F_Spxxgl_Modi, quick}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        w->runActivate();
        for (const char* list : {"BtnName", "BtnClass"}) child<QPushButton>(w, list)->click();
        // Both lists have to be open before the window closes, or their absence at the next
        // showing would say nothing.
        ASSERT_TRUE(child<QWidget>(w, "ListName")->isVisible());
        ASSERT_TRUE(w->classPanel()->isVisible());
        w->close();
        w->show();
        w->runActivate();
        EXPECT_FALSE(child<QWidget>(w, "ListName")->isVisible());
        EXPECT_FALSE(w->classPanel()->isVisible());
        w->hide();
    }
}

// A named price picked in the price window lands in the sale price box of the edit window, while
// the item's row keeps g_sj at 0, because the edit window itself is not saved here.
TEST_F(GoodsWindowTest, ChosenNamedPriceFillsTheSalePriceBox) {
    addGoods("P1", "甲");
    TF_Spxxgl* w = catalogue();
    F_Spxxgl_Modi = new TF_Spxxgl_Modi(w);
    F_Spxxgl_Modi->goodsId = GetFirstValue("select id from jxc_goods where g_sn='P1'").toLongLong();
    F_Spxxgl_Modi->runActivate();
    SetModalHandler([&](QDialog* d) {
        auto* list = qobject_cast<TF_Spxxgl_Price*>(d);
        EXPECT_NE(list, nullptr);
        list->runActivate();
        EXPECT_EQ(list->grid()->rowCount(), 5);
        const qint64 second =
            list->grid()->value(list->grid()->visibleRows().at(1), "id").toLongLong();
        // The price is changed in the database behind the open list, so reload has to fetch it,
        // and the row is picked again afterwards.
        UpdateGoodsPrice(second, QStringLiteral("售价2"), 12.5);
        list->reload();
        list->grid()->setCurrentRow(list->grid()->visibleRows().at(1));
        list->confirm();
        return int(QDialog::Accepted);
    });
    child<QPushButton>(F_Spxxgl_Modi, "BtnPrice")->click();
    EXPECT_EQ(F_Spxxgl_Modi->salePriceBox()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(count("jxc_goods", "g_sn='P1' and g_sj=0"), 1);
}

}  // namespace

// The opening quantity brings up the warehouse it goes to: on a click, and whenever a
// quantity is entered; without a warehouse the item is refused and nothing is written.
TEST_F(GoodsWindowTest, OpeningQuantityShowsTheWarehouseAndNeedsOne) {
    TF_Spxxgl* w = catalogue();
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Spxxgl_Add*>(d);
        if (!add) return int(QDialog::Rejected);
        add->show();
        add->runActivate();
        QWidget* panel = add->warehousePanel();
        auto* qty = child<QLineEdit>(add, "EditQty");
        EXPECT_TRUE(panel->isHidden());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), qty->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(qty, &press);
        EXPECT_FALSE(panel->isHidden()) << "a click shows the warehouse";
        child<QPushButton>(add, "BtnCkClose")->click();
        EXPECT_TRUE(panel->isHidden());
        qty->setText(QStringLiteral("3"));  // typed or taken over from a copy
        EXPECT_FALSE(panel->isHidden()) << "a quantity shows the warehouse";
        EXPECT_EQ(child<QComboBox>(add, "ComboCk")->currentText(), QStringLiteral("主仓库"));

        add->classTree()->selectCid(cid);
        add->confirmClass();
        child<QLineEdit>(add, "EditSn")->setText(QStringLiteral("Q1"));
        child<QLineEdit>(add, "EditName")->setText(QStringLiteral("磷肥"));
        QComboBox* unit = child<QComboBox>(add, "ComboDw");
        unit->blockSignals(true);
        unit->setCurrentText(QStringLiteral("袋"));
        unit->blockSignals(false);
        child<QLineEdit>(add, "EditJj")->setText(QStringLiteral("2"));
        // Index -1 leaves the list without a selection, although 主仓库 was preset; the quantity is
        // still 3, so the save has to refuse.
        child<QComboBox>(add, "ComboCk")->setCurrentIndex(-1);  // no warehouse chosen
        add->save();
        return int(QDialog::Rejected);
    });
    test::ScriptedPrompts prompts;
    child<QPushButton>(w, "BtnAdd")->click();
    EXPECT_EQ(prompts.texts(), QStringList{kOpeningWarehouseMissing});
    EXPECT_EQ(count("jxc_goods", "g_sn='Q1'"), 0);
    EXPECT_EQ(count("jxc_kcsp"), 0);
}

// The same rule below the windows: CheckNewGoods names the problem, and SaveNewGoods refuses the
// same input by throwing, for a caller that skipped the check. Both tables are counted afterwards,
// so a save that stopped halfway would be noticed.
TEST_F(GoodsWindowTest, SavingOpeningStockWithoutAWarehouseWritesNothing) {
    GoodsInput in;
    in.className = QStringLiteral("化肥");
    in.classCid = cid;
    in.classSn = GoodsClassByCid(cid).sn;
    in.sn = QStringLiteral("Q2");
    in.name = QStringLiteral("钾肥");
    in.unit = QStringLiteral("袋");
    in.openingQty = 4;
    EXPECT_EQ(CheckNewGoods(in), kOpeningWarehouseMissing);
    EXPECT_THROW(SaveNewGoods(in, CurrentMonth()), DbError);
    EXPECT_EQ(count("jxc_goods", "g_sn='Q2'"), 0);
    EXPECT_EQ(count("jxc_kcsp"), 0);
    in.openingQty = 0;  // no opening stock: no warehouse needed
    EXPECT_EQ(CheckNewGoods(in), QString());
}

// The opening stock goes to the default warehouse, whichever row it is: the add window and
// the quick new-goods window select it first, and a saved item's stock lands there.
TEST_F(GoodsWindowTest, OpeningStockWarehouseIsTheDefaultOne) {
    // One set of warehouses and the code that both windows must preselect. The rows are inserted
    // in list order, so the newest is the last one.
    struct Case {
        const char* what;
        QList<QStringList> warehouses;  // ck_sn, ck_name, ck_default, in id order
        const char* expected;
    };
    const Case cases[] = {
        {"the default is the oldest row",
         {{"100001", "主仓库", "1"}, {"100002", "副仓库", "0"}},
         "100001"},
        {"the default is the newest row",
         {{"100001", "主仓库", "0"}, {"100002", "副仓库", "1"}},
         "100002"},
        {"the default between two others",
         {{"100001", "主仓库", "0"}, {"100002", "副仓库", "1"}, {"100003", "门店仓", "0"}},
         "100002"},
        {"no default: the newest",
         {{"100001", "主仓库", "0"}, {"100002", "副仓库", "0"}},
         "100002"},
    };
    // Runs on across cases and windows, from W1 to W8, because the goods of earlier passes stay in
    // the table and a repeated name is refused.
    int item = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_ckxx");
        for (const QStringList& w : c.warehouses)
            ExecSql("insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values (?,?,?,0)",
                    {w[0], w[1], w[2].toInt()});
        // Built after the warehouses are in place, and again for each case, so neither window can
        // carry over the list of an earlier one.
        TF_Spxxgl_Add add;
        TF_Cgjh_Goods_Add quick;
        for (GoodsEditWindow* w : std::initializer_list<GoodsEditWindow*>{&add, &quick}) {
            SCOPED_TRACE(w->metaObject()->className());
            w->runActivate();
            EXPECT_EQ(w->warehouseList()->currentData().toString(), c.expected);
            // A goods item with an opening quantity, saved as the operator would.
            const QString sn = QStringLiteral("W%1").arg(++item);
            w->classTree()->selectCid(cid);
            w->confirmClass();
            child<QLineEdit>(w, "EditSn")->setText(sn);
            child<QLineEdit>(w, "EditName")->setText(QStringLiteral("肥料") + sn);
            QComboBox* unit = child<QComboBox>(w, "ComboDw");
            unit->blockSignals(true);
            unit->setCurrentText(QStringLiteral("袋"));
            unit->blockSignals(false);
            child<QLineEdit>(w, "EditJj")->setText(QStringLiteral("2"));
            child<QLineEdit>(w, "EditQty")->setText(QStringLiteral("5"));
            test::ScriptedPrompts prompts;
            child<QPushButton>(w, "BtnSave")->click();
            EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("|").toStdString();
            // group_concat joins the codes of the item's stock rows: stock split over two
            // warehouses would read like 100001,100002 and fail, and no row at all would give an
            // empty text.
            EXPECT_EQ(GetFirstValue("select group_concat(ck_sn) from jxc_kcsp where g_sn=?", {sn}),
                      c.expected);
        }
    }
    // The TearDown of GoodsWindowTest does not touch F_Tips, so this test deletes the window and
    // clears the pointer itself.
    delete F_Tips;
    F_Tips = nullptr;
    EXPECT_BOOKS_BALANCED();
}

// Closing the add window rebuilds the catalogue's class tree: the open branches and the
// selected class stay as the operator left them.
TEST_F(GoodsWindowTest, ClassTreeKeepsItsExpansionAndSelectionAfterTheAddWindow) {
    const qint64 sub = AddGoodsClass(cid);
    RenameGoodsClass(sub, QStringLiteral("氮肥"));
    const qint64 leaf = AddGoodsClass(sub);
    RenameGoodsClass(leaf, QStringLiteral("尿素类"));
    const qint64 other = AddGoodsClass(1);
    RenameGoodsClass(other, QStringLiteral("农药"));
    // Gives 农药 a child, so it is a branch that could open; its staying closed is then part of the
    // comparison.
    const qint64 otherLeaf = AddGoodsClass(other);
    RenameGoodsClass(otherLeaf, QStringLiteral("杀虫剂"));
    TF_Spxxgl* w = catalogue();
    GoodsClassTree* tree = w->classTree();
    tree->reload();
    tree->collapseAll();
    tree->selectCid(leaf);  // opens 化肥 and 氮肥
    // Collects names in tree order, not item pointers, since the rebuild replaces the items and
    // the old pointers would no longer be valid.
    auto expandedNames = [tree] {
        QStringList names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->isExpanded()) names << (*it)->text(0);
        return names;
    };
    const QStringList before = expandedNames();
    EXPECT_FALSE(before.contains(QStringLiteral("农药")));
    EXPECT_TRUE(before.contains(QStringLiteral("氮肥")));
    SetModalHandler([](QDialog* d) {
        d->show();
        d->close();
        return int(QDialog::Rejected);
    });
    child<QPushButton>(w, "BtnAdd")->click();
    EXPECT_EQ(expandedNames(), before);
    EXPECT_EQ(tree->currentCid(), leaf);
}
