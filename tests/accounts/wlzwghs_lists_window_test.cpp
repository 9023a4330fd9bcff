// The supplier account window's supplier lists through their controls: tab 1's list
// filtered by the typed text and shown as it was by its button, its two words for every
// supplier, a row taken by 确定(F5), by F5 and by a double click, each running the tab 1
// query; Esc putting away tab 1's list, then the list of tabs 2 to 6, then closing the
// window; F9 opening the modify window for the row of the list shown.

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>

#include "datagrid.h"
#include "ghsgl.h"
#include "globals.h"
#include "modal.h"
#include "wlzwghs.h"
#include "wlzwghs_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// A key pressed and released on that control, as the operator types it.
void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

// The box emptied and the text typed into it a key at a time.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->clear();
    for (const QChar c : text) press(box, Qt::Key_unknown, QString(c));
}

class WlzwGhsListsWindowTest : public WlzwGhsTabsTest {
protected:
    void SetUp() override {
        WlzwGhsTabsTest::SetUp();
        postPurchases();
        currentSupplierCode.clear();  // whatever a test before left
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        delete F_Ghsgl_Modi, F_Ghsgl_Modi = nullptr;
        currentSupplierCode.clear();
        WlzwGhsTabsTest::TearDown();
    }
    // The window shown on tab 1, listing March 2024 for every supplier.
    TF_WlzwGhs* open() {
        if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
        F_WlzwGhs->show();
        F_WlzwGhs->tdate1->setDate(QDate(2024, 3, 1));
        F_WlzwGhs->tdate2->setDate(QDate(2024, 3, 31));
        F_WlzwGhs->tGhsName->clear();
        click(F_WlzwGhs, "btnSearch2");
        allDocuments = F_WlzwGhs->grid->visibleRows().size();
        return F_WlzwGhs;
    }
    static QStringList listed(DataGrid* g, const char* field = "ghs_name") {
        QStringList out;
        for (int r : g->visibleRows()) out << g->value(r, QLatin1String(field)).toString();
        return out;
    }
    // The documents of March listed for every supplier (all of them 甲's).
    int allDocuments = 0;
};

TEST_F(WlzwGhsListsWindowTest, TypingFiltersTheListAndItsButtonShowsItAsItWas) {
    TF_WlzwGhs* w = open();
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
    // A barred supplier is never listed, and with nothing listed F5 takes nothing.
    type(w->tGhsName, QStringLiteral("BFY"));
    ASSERT_TRUE(w->RzPanel_Ghs->isVisible());
    EXPECT_TRUE(listed(w->ghsGrid).isEmpty());
    press(w->tGhsName, Qt::Key_F5);
    EXPECT_TRUE(w->RzPanel_Ghs->isVisible());
    EXPECT_TRUE(currentSupplierCode.isEmpty());
    EXPECT_EQ(w->tGhsName->text(), "BFY");

    // The short code, any case, the text trimmed; then a part of the name.
    type(w->tGhsName, QStringLiteral(" yghs "));
    EXPECT_EQ(listed(w->ghsGrid), QStringList({kSupplierBName}));
    type(w->tGhsName, QStringLiteral("甲供"));
    EXPECT_EQ(listed(w->ghsGrid), QStringList({seed::kSupplierName}));
    EXPECT_EQ(listed(w->ghsGrid, "ghs_sn"), QStringList({seed::kSupplier}));
    // The list lies over the documents, below the box, and puts nothing in the box.
    EXPECT_GT(w->RzPanel_Ghs->mapTo(w, QPoint(0, 0)).y(), w->tGhsName->mapTo(w, QPoint(0, 0)).y());
    EXPECT_EQ(w->tGhsName->text(), "甲供");
    press(w->tGhsName, Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
    EXPECT_TRUE(w->isVisible());

    // The button shows the list with the filter it had, both words cleared; the list of
    // tabs 2 to 6 stays away.
    w->chkGhsAll->setChecked(true);
    w->chkGhsCurr->setChecked(true);
    w->tGhsName->setText(QStringLiteral("乙"));
    click(w, "btnGhs1");
    ASSERT_TRUE(w->RzPanel_Ghs->isVisible());
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    EXPECT_EQ(listed(w->ghsGrid), QStringList({seed::kSupplierName}));
    EXPECT_FALSE(w->chkGhsAll->isChecked());
    EXPECT_FALSE(w->chkGhsCurr->isChecked());
    EXPECT_EQ(w->chkGhsAll->text(), "查询全部供货商");
    EXPECT_EQ(w->chkGhsCurr->text(), "查询当前列表中的供货商");

    // Enter in the box runs the query on its text and puts the list away.
    press(w->tGhsName, Qt::Key_Return);
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
    EXPECT_TRUE(listed(w->grid, "djh").isEmpty());
    // Another tab puts the list away.
    type(w->tGhsName, QStringLiteral("甲"));
    ASSERT_TRUE(w->RzPanel_Ghs->isVisible());
    w->cxPage->setCurrentIndex(3);
    w->cxPage->setCurrentIndex(0);
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
}

// Each way of taking a row puts the supplier into the box and lists its documents; the
// two words put their text into the box and list every supplier's.
TEST_F(WlzwGhsListsWindowTest, ARowOrAWordTakenRunsTheQuery) {
    struct Case {
        const char* how;
        std::function<void(TF_WlzwGhs*)> take;
    };
    const auto doubleClick = [](TF_WlzwGhs* w) {
        QTableView* view = w->ghsGrid->view();
        const QModelIndex at = view->currentIndex();
        ASSERT_TRUE(at.isValid());
        const QPoint pos = view->visualRect(at).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const bool down = t != QEvent::MouseButtonRelease;
            QMouseEvent e(t, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
        }
    };
    const Case cases[] = {
        {"确定(F5)", [](TF_WlzwGhs* w) { click(w->RzPanel_Ghs, "btnGhsOK"); }},
        {"F5", [](TF_WlzwGhs* w) { press(w->tGhsName, Qt::Key_F5); }},
        {"double click", doubleClick},
    };
    TF_WlzwGhs* w = open();
    ASSERT_GT(allDocuments, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        currentSupplierCode.clear();
        type(w->tGhsName, QStringLiteral("乙"));
        ASSERT_EQ(listed(w->ghsGrid), QStringList({kSupplierBName}));
        c.take(w);
        EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
        EXPECT_EQ(w->tGhsName->text(), kSupplierBName);
        EXPECT_TRUE(currentSupplierCode.isEmpty()) << "the choice stays the window's own";
        EXPECT_TRUE(listed(w->grid, "djh").isEmpty());
        // The supplier with documents.
        type(w->tGhsName, QStringLiteral("JGHS"));
        c.take(w);
        EXPECT_EQ(w->tGhsName->text(), seed::kSupplierName);
        EXPECT_TRUE(currentSupplierCode.isEmpty());
        EXPECT_EQ(listed(w->grid, "ghs_name"), QStringList(allDocuments, seed::kSupplierName));
    }

    // The words: the box holds one, the query lists every supplier's documents.
    const std::pair<QCheckBox * TF_WlzwGhs::*, const char*> words[] = {
        {&TF_WlzwGhs::chkGhsAll, "全部供货商"}, {&TF_WlzwGhs::chkGhsCurr, "当前列表供货商"}};
    for (const auto& [box, word] : words) {
        SCOPED_TRACE(word);
        w->tGhsName->setText(kSupplierBName);
        click(w, "btnSearch2");
        ASSERT_TRUE(listed(w->grid, "djh").isEmpty());
        click(w, "btnGhs1");
        (w->*box)->click();
        EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
        EXPECT_EQ(w->tGhsName->text(), QString::fromUtf8(word));
        EXPECT_EQ(listed(w->grid, "djh").size(), allDocuments);
    }
}

// Esc puts away tab 1's list first, then the list of tabs 2 to 6, and only then closes
// the window.
TEST_F(WlzwGhsListsWindowTest, EscPutsAwayTabOnesListThenTheOtherThenCloses) {
    TF_WlzwGhs* w = open();
    type(w->tGhsName, QStringLiteral("甲"));
    // Both shown at once (no operator can: each goes with its tab).
    w->RzPanel_Ghs1->show();
    ASSERT_TRUE(w->RzPanel_Ghs->isVisible());
    press(w->tGhsName, Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
    EXPECT_TRUE(w->RzPanel_Ghs1->isVisible());
    press(w->tGhsName, Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    EXPECT_TRUE(w->isVisible());
    press(w->tGhsName, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());

    // On a later tab its own list goes first.
    open();
    w->cxPage->setCurrentIndex(5);
    type(w->tGhsName6, QStringLiteral("乙"));
    ASSERT_TRUE(w->RzPanel_Ghs1->isVisible());
    EXPECT_FALSE(w->RzPanel_Ghs->isVisible());
    press(w->tGhsName6, Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    EXPECT_TRUE(w->isVisible());
    press(w->tGhsName6, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// F9 opens the modify window on the row of the list shown; the list is read again after
// it, standing on that supplier with its new contact. F5 takes the row of the list shown.
TEST_F(WlzwGhsListsWindowTest, F9ModifiesAndF5TakesTheRowOfTheListShown) {
    struct Case {
        int tab;
        QLineEdit* TF_WlzwGhs::*box;
        QFrame* TF_WlzwGhs::*panel;
        DataGrid* TF_WlzwGhs::*grid;
    };
    const Case cases[] = {
        {0, &TF_WlzwGhs::tGhsName, &TF_WlzwGhs::RzPanel_Ghs, &TF_WlzwGhs::ghsGrid},
        {5, &TF_WlzwGhs::tGhsName6, &TF_WlzwGhs::RzPanel_Ghs1, &TF_WlzwGhs::ghsGrid1},
    };
    TF_WlzwGhs* w = open();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const QString contact = QStringLiteral("王经理%1").arg(++round);
        w->cxPage->setCurrentIndex(c.tab);
        QLineEdit* box = w->*c.box;
        type(box, QStringLiteral("YGHS"));
        ASSERT_TRUE((w->*c.panel)->isVisible());
        QStringList shown;
        SetModalHandler([&](QDialog* d) {
            shown << d->objectName();
            d->show();
            EXPECT_EQ(child<QLineEdit>(d, "tname")->text(), kSupplierBName);
            child<QLineEdit>(d, "tlxr")->setText(contact);
            click(d, "btnOK");
            if (d->isVisible()) d->reject();
            return d->result();
        });
        press(box, Qt::Key_F9);
        SetModalHandler(nullptr);
        EXPECT_EQ(shown, QStringList({"F_Ghsgl_Modi"}));
        EXPECT_EQ(GetFirstValue("select ghs_lxr from jxc_ghsxx where ghs_sn=?", {kSupplierB}),
                  contact);
        DataGrid* grid = w->*c.grid;
        EXPECT_TRUE((w->*c.panel)->isVisible());
        ASSERT_GE(grid->currentRow(), 0);
        EXPECT_EQ(grid->value(grid->currentRow(), "ghs_lxr").toString(), contact);
        press(box, Qt::Key_F5);
        EXPECT_FALSE((w->*c.panel)->isVisible());
        EXPECT_EQ(box->text(), kSupplierBName);
        EXPECT_TRUE(currentSupplierCode.isEmpty());
    }
    // With nothing listed F9 opens nothing.
    w->cxPage->setCurrentIndex(0);
    type(w->tGhsName, QStringLiteral("没有这家"));
    press(w->tGhsName, Qt::Key_F9);
    EXPECT_TRUE(w->RzPanel_Ghs->isVisible());
}

}  // namespace
