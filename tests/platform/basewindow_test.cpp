#include "basewindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"

namespace {

class CountingWindow : public jxc::BaseWindow {
public:
    int activations = 0;

protected:
    void Activate() override { ++activations; }
};

void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(BaseWindow, F5PressesTheMainButtonOnlyWhenItIsUsable) {
    CountingWindow w;
    auto* save = new QPushButton("保存", &w);
    int clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    w.show();
    press(&w, Qt::Key_F5);  // no main button set yet
    EXPECT_EQ(clicks, 0);
    w.setMainButton(save);
    press(&w, Qt::Key_F5);
    EXPECT_EQ(clicks, 1);
    save->setEnabled(false);
    press(&w, Qt::Key_F5);
    EXPECT_EQ(clicks, 1);
}

// A function key a shown, enabled button's caption names presses it; of two, the one in the
// part of the window that has the focus.
TEST(BaseWindow, AKeyACaptionNamesPressesThatButton) {
    CountingWindow w;
    auto* lay = new QVBoxLayout(&w);
    auto* list = new QWidget;  // a list laid over the window, with its own buttons
    auto* listLay = new QVBoxLayout(list);
    auto* search = new QLineEdit;
    auto* modifyInList = new QPushButton("修改(F9)");
    listLay->addWidget(search);
    listLay->addWidget(modifyInList);
    auto* box = new QLineEdit;
    auto* query = new QPushButton("查询(F2)");
    auto* modify = new QPushButton("修改(F9)");
    auto* hidden = new QPushButton("删除(F8)");
    for (QWidget* c : std::initializer_list<QWidget*>{box, query, modify, hidden, list})
        lay->addWidget(c);
    QMap<QPushButton*, int> clicks;
    for (QPushButton* b : {query, modify, modifyInList, hidden})
        QObject::connect(b, &QPushButton::clicked, [&clicks, b] { ++clicks[b]; });
    w.show();
    hidden->hide();
    box->setFocus();
    press(box, Qt::Key_F2);
    press(box, Qt::Key_F8);
    press(box, Qt::Key_F3);
    EXPECT_EQ(clicks.value(query), 1);
    EXPECT_EQ(clicks.value(hidden), 0);
    press(box, Qt::Key_F9);
    EXPECT_EQ(clicks.value(modify), 1);
    search->setFocus();
    press(search, Qt::Key_F9);
    EXPECT_EQ(clicks.value(modifyInList), 1);
    EXPECT_EQ(clicks.value(modify), 1);
    query->setEnabled(false);
    press(box, Qt::Key_F2);
    EXPECT_EQ(clicks.value(query), 1);
    EXPECT_EQ(w.activations, 1);
}

TEST(BaseWindow, EscClosesAndEachShowingActivatesOnce) {
    CountingWindow w;
    w.show();
    EXPECT_EQ(w.activations, 1);
    press(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(w.activations, 2);
}

namespace {

void pressAndRelease(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
    QCoreApplication::sendEvent(w, &release);
}

// A window with a text box, a spin box and a drop-down list above two buttons, the first of
// which a dialog would make its default; the buttons count their clicks.
struct EnterWindow {
    CountingWindow w;
    QLineEdit* text = new QLineEdit(&w);
    QSpinBox* spin = new QSpinBox(&w);
    QComboBox* list = new QComboBox(&w);
    QPushButton* receipt = new QPushButton("收款单", &w);
    QPushButton* quit = new QPushButton("退出", &w);
    QMap<QPushButton*, int> clicks;
    int returns = 0;

    EnterWindow() {
        auto* lay = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{text, spin, list, receipt, quit})
            lay->addWidget(c);
        list->addItems({"甲", "乙"});
        for (QPushButton* b : {receipt, quit})
            QObject::connect(b, &QPushButton::clicked, [this, b] { ++clicks[b]; });
        QObject::connect(text, &QLineEdit::returnPressed, [this] { ++returns; });
        w.show();
        w.activateWindow();
        QCoreApplication::processEvents();
    }
    int total() const { return clicks.value(receipt) + clicks.value(quit); }
};

}  // namespace

// Enter in a box acts on the box and presses no button: no button is the window's default.
TEST(BaseWindow, EnterInABoxPressesNoButton) {
    EnterWindow e;
    EXPECT_FALSE(e.receipt->isDefault());
    for (QWidget* box : std::initializer_list<QWidget*>{e.text, e.spin, e.list}) {
        box->setFocus();
        pressAndRelease(box, Qt::Key_Return);
        pressAndRelease(box, Qt::Key_Enter);
    }
    EXPECT_EQ(e.returns, 2);
    EXPECT_EQ(e.total(), 0);
    EXPECT_TRUE(e.w.isVisible());
}

// A button that has the focus is pressed by Enter or Space, once a key.
TEST(BaseWindow, EnterOrSpaceOnAFocusedButtonPressesIt) {
    EnterWindow e;
    e.quit->setFocus();
    pressAndRelease(e.quit, Qt::Key_Return);
    EXPECT_EQ(e.clicks.value(e.quit), 1);
    pressAndRelease(e.quit, Qt::Key_Space);
    EXPECT_EQ(e.clicks.value(e.quit), 2);
    EXPECT_EQ(e.clicks.value(e.receipt), 0);
}

// A window that gives Enter to a button: Enter in any box presses it once, and only while it
// is shown and enabled.
TEST(BaseWindow, EnterPressesTheWindowsEnterButton) {
    EnterWindow e;
    e.w.setEnterButton(e.receipt);
    e.text->setFocus();
    pressAndRelease(e.text, Qt::Key_Return);
    EXPECT_EQ(e.clicks.value(e.receipt), 1);
    EXPECT_EQ(e.returns, 1);
    e.spin->setFocus();
    pressAndRelease(e.spin, Qt::Key_Enter);
    EXPECT_EQ(e.clicks.value(e.receipt), 2);
    e.receipt->setEnabled(false);
    e.text->setFocus();
    pressAndRelease(e.text, Qt::Key_Return);
    EXPECT_EQ(e.clicks.value(e.receipt), 2);
    EXPECT_EQ(e.clicks.value(e.quit), 0);
}

namespace {

// A window with two lists over one table of three goods: its set-up reads the first list
// again and leaves the second as it is; a dialog it holds has a list on the first query too.
class ListsWindow : public jxc::BaseWindow {
public:
    ListsWindow() {
        db_ = QSqlDatabase::addDatabase("QSQLITE", "basewindow_lists");
        db_.setDatabaseName(":memory:");
        db_.open();
        QSqlQuery(db_).exec("create table goods (g_name text)");
        for (const char* name : {"农药甲", "农药乙", "种子丙"})
            QSqlQuery(db_).exec(QStringLiteral("insert into goods values ('%1')").arg(name));
        for (QSqlQueryModel* m : {&reopened, &kept}) read(m);
        auto* lay = new QVBoxLayout(this);
        for (jxc::DataGrid* g : {opened, untouched}) lay->addWidget(g);
        opened->setModel(&reopened);
        untouched->setModel(&kept);
        dialogGrid->setModel(&reopened);
    }
    ~ListsWindow() override {
        for (jxc::DataGrid* g : {opened, untouched, dialogGrid}) g->setModel(nullptr);
        reopened.clear();
        kept.clear();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase("basewindow_lists");
    }
    void read(QSqlQueryModel* m) {
        QSqlQuery q(db_);
        q.exec("select g_name from goods order by g_name");
        m->setQuery(std::move(q));
    }

    QSqlDatabase db_;
    QSqlQueryModel reopened, kept;
    jxc::DataGrid* opened = new jxc::DataGrid;
    jxc::DataGrid* untouched = new jxc::DataGrid;
    QDialog* dialog = new QDialog(this);
    jxc::DataGrid* dialogGrid = new jxc::DataGrid(dialog);

protected:
    void Activate() override { read(&reopened); }
};

}  // namespace

// A list the window's set-up reads again opens without the filter the operator left on it; a
// list read again at other times, a list the set-up leaves alone, and the list of a dialog the
// window holds keep theirs.
TEST(BaseWindow, EachShowingOpensTheListsItReadsAgainWithoutTheirFilter) {
    ListsWindow w;
    w.show();
    const auto pesticides = jxc::GridFilter::anyContains({"g_name"}, "农药");
    for (jxc::DataGrid* g : {w.opened, w.untouched, w.dialogGrid}) {
        g->setFilter(pesticides);
        ASSERT_EQ(g->rowCount(), 2);
    }
    w.read(&w.reopened);  // a deletion reads the list again
    EXPECT_EQ(w.opened->rowCount(), 2);
    w.hide();
    w.show();
    EXPECT_EQ(w.opened->rowCount(), 3);
    EXPECT_TRUE(w.opened->filter().isEmpty());
    EXPECT_EQ(w.untouched->rowCount(), 2);
    EXPECT_EQ(w.dialogGrid->rowCount(), 2);
    // Once shown, the list filters and keeps its filter over a reading as before.
    w.opened->setFilter(pesticides);
    w.read(&w.reopened);
    EXPECT_EQ(w.opened->rowCount(), 2);
    w.runActivate();
    EXPECT_EQ(w.opened->rowCount(), 3);
}
