// A panel laid over a window's content: shown, it lies within the part it covers, below the
// box that opens it, on top of the controls there, and follows that part as the window is
// resized; the window's size and least size stay as they were, shown or hidden. A list in
// it shows its columns whole where the part has the room; its exit button takes Esc; put
// away with the focus inside, it hands the focus back to its box.

#include "panel_over.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

using namespace jxc;

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window of a row with a box and a content below it, and a list panel made for 500 x 400
// that the window lays over its content.
struct Host {
    QWidget window;
    QWidget* content = new QWidget;
    QLineEdit* box = new QLineEdit;
    QPlainTextEdit* view = new QPlainTextEdit;
    QFrame* panel = new QFrame;
    PanelOver* over = nullptr;

    // underBox: the panel opens from the box.
    Host(PanelSide side, bool underBox) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(box);
        auto* inner = new QVBoxLayout(content);
        inner->addLayout(row);
        inner->addWidget(view, 1);
        (new QVBoxLayout(&window))->addWidget(content);
        panel->setObjectName(QStringLiteral("RzPanel_Test"));
        auto* list = new QPlainTextEdit(panel);
        list->setMinimumSize(120, 80);
        (new QVBoxLayout(panel))->addWidget(list);
        panel->hide();
        over = new PanelOver(panel, content, side, underBox ? box : nullptr);
        window.resize(700, 500);
        window.show();
        Settle();
    }
    QRect part() const { return content->rect(); }
    QRect placed() const { return panel->geometry(); }
};

TEST(PanelOver, ShownWithinThePartBelowTheBoxOnTopAndTheWindowUnchanged) {
    for (const PanelSide side : {PanelSide::Left, PanelSide::Right, PanelSide::Below}) {
        SCOPED_TRACE(int(side));
        Host h(side, true);
        const QSize size = h.window.size();
        const QSize least = h.window.minimumSizeHint();
        h.panel->show();
        Settle();
        EXPECT_EQ(h.panel->parentWidget(), h.content);
        EXPECT_TRUE(h.part().contains(h.placed())) << "outside the part it covers";
        EXPECT_GT(h.placed().top(), h.box->geometry().bottom()) << "over the box that opens it";
        if (side == PanelSide::Left) {
            EXPECT_EQ(h.placed().left(), 0);
        }
        if (side == PanelSide::Right) {
            EXPECT_EQ(h.placed().right(), h.part().right());
        }
        if (side != PanelSide::Below) {
            EXPECT_EQ(h.placed().bottom(), h.part().bottom());
        }
        const QWidget* top = h.content->childAt(h.placed().center());
        EXPECT_TRUE(top == h.panel || h.panel->isAncestorOf(top)) << "under another control";
        EXPECT_EQ(h.window.size(), size);
        EXPECT_EQ(h.window.minimumSizeHint(), least);
        h.panel->hide();
        Settle();
        EXPECT_EQ(h.window.size(), size);
    }
}

// The panel follows the part as the window shrinks and grows, never past it.
TEST(PanelOver, FollowsThePartAsTheWindowIsResized) {
    Host h(PanelSide::Right, false);
    h.panel->show();
    Settle();
    for (const QSize size : {QSize(420, 300), QSize(900, 650), QSize(700, 500)}) {
        h.window.resize(size);
        Settle();
        EXPECT_TRUE(h.part().contains(h.placed()))
            << size.width() << " x " << size.height() << ": outside the part";
        EXPECT_EQ(h.placed().right(), h.part().right());
        EXPECT_EQ(h.placed().bottom(), h.part().bottom());
        EXPECT_EQ(h.placed().width(), qMin(h.panel->sizeHint().width(), h.part().width()));
    }
}

// Where several boxes open one panel, it hangs from the one given last.
TEST(PanelOver, HangsFromTheBoxGivenLast) {
    Host h(PanelSide::Below, true);
    auto* second = new QLineEdit(h.content);
    second->setGeometry(20, 200, 100, 24);
    second->show();
    h.panel->show();
    Settle();
    EXPECT_EQ(h.placed().top(), h.box->geometry().bottom() + 3);
    h.over->setUnder(second);
    Settle();
    EXPECT_EQ(h.placed().left(), 20);
    EXPECT_EQ(h.placed().top(), second->geometry().bottom() + 3);
}

// A small window whose panel hangs below its box is made as large as showing the panel whole
// there takes; its least size stays.
TEST(PanelOver, MakesASmallWindowRoomyEnoughForThePanelBelowItsBox) {
    QWidget window;
    auto* box = new QLineEdit;
    auto* lay = new QVBoxLayout(&window);
    lay->addWidget(box);
    lay->addStretch();
    auto* panel = new QFrame;
    auto* list = new QPlainTextEdit(panel);
    list->setMinimumSize(320, 240);
    (new QVBoxLayout(panel))->addWidget(list);
    panel->hide();
    auto* over = new PanelOver(panel, &window, PanelSide::Below, box);
    const QSize least = window.minimumSizeHint();
    over->makeRoomBelow();
    EXPECT_EQ(window.minimumSizeHint(), least);
    window.show();
    panel->show();
    Settle();
    EXPECT_EQ(panel->size(), panel->sizeHint()) << "the panel is not shown whole";
    EXPECT_TRUE(window.rect().contains(panel->geometry()));
    EXPECT_GT(panel->geometry().top(), box->geometry().bottom());
}

// A dialog with a box at its top left and a button, and a panel of a list of five columns
// of 120 px with "确定" and "退出" that hangs from the box.
struct ListHost {
    QDialog window;
    QLineEdit* box = new QLineEdit;
    QPushButton* other = new QPushButton(QStringLiteral("其他"));
    QFrame* panel = new QFrame;
    QTableView* view = new QTableView;
    QStandardItemModel model{3, 5};
    QPushButton* take = new QPushButton(QStringLiteral("确定"));
    QPushButton* exit = new QPushButton(QStringLiteral("退出"));
    PanelOver* over = nullptr;

    explicit ListHost(QSize size) {
        auto* lay = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addStretch();
        lay->addLayout(row);
        lay->addWidget(new QPlainTextEdit, 1);
        lay->addWidget(other);
        view->setModel(&model);
        for (int c = 0; c < 5; ++c) view->setColumnWidth(c, 120);
        auto* panelLay = new QVBoxLayout(panel);
        panelLay->addWidget(view);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(take);
        buttons->addWidget(exit);
        panelLay->addLayout(buttons);
        panel->hide();
        QObject::connect(take, &QPushButton::clicked, panel, &QWidget::hide);
        QObject::connect(exit, &QPushButton::clicked, panel, &QWidget::hide);
        over = new PanelOver(panel, &window, PanelSide::Below, box);
        window.resize(size);
        window.show();
        window.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!window.isActiveWindow() && waited.elapsed() < 2000) QApplication::processEvents();
        Settle();
    }
    static void press(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        Settle();
    }
};

// Where the window has the room the list is as wide as its columns; in a narrower window the
// panel keeps within it and the list scrolls.
TEST(PanelOver, AListShowsItsColumnsWholeWhereTheWindowHasTheRoomAndNeverPassesIt) {
    for (const int width : {900, 400}) {
        SCOPED_TRACE(width);
        ListHost h(QSize(width, 500));
        h.panel->show();
        Settle();
        EXPECT_TRUE(h.window.rect().contains(h.panel->geometry()));
        if (width == 900) {
            EXPECT_GE(h.view->viewport()->width(), h.view->horizontalHeader()->length());
        } else {
            EXPECT_EQ(h.panel->width(), h.window.width());
        }
        for (QPushButton* b : {h.take, h.exit})
            EXPECT_TRUE(h.panel->contentsRect().contains(b->geometry()));
    }
}

// Esc with the panel shown presses its exit button and leaves the window open; once the
// panel is hidden, or where no exit button is given, Esc is the window's again.
TEST(PanelOver, EscPressesTheExitButtonOfThePanelShown) {
    for (const bool withExit : {true, false}) {
        SCOPED_TRACE(withExit);
        ListHost h(QSize(900, 500));
        if (withExit) h.over->setExitButton(h.exit);
        h.panel->show();
        Settle();
        h.view->setFocus();
        ListHost::press(h.view, Qt::Key_Escape);
        EXPECT_EQ(!h.panel->isHidden(), !withExit);
        EXPECT_EQ(h.window.isVisible(), withExit) << "the dialog's own Esc";
        if (!withExit) continue;
        ListHost::press(h.box, Qt::Key_Escape);
        EXPECT_FALSE(h.window.isVisible()) << "Esc with no panel shown closes the dialog";
    }
}

// A row taken or the panel put away after a click into its list: the focus goes back to
// the box the panel opened from, not on along the tab chain; put away while the box keeps
// the focus, the focus stays where it is.
TEST(PanelOver, PutAwayWithTheFocusInsideItHandsTheFocusBackToItsBox) {
    ListHost h(QSize(900, 500));
    ASSERT_TRUE(h.window.isActiveWindow());
    for (QPushButton* button : {h.take, h.exit}) {
        SCOPED_TRACE(button->text().toStdString());
        h.panel->show();
        Settle();
        h.view->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), h.view);
        button->click();
        Settle();
        EXPECT_FALSE(h.panel->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), h.box);
    }
    h.panel->show();
    h.other->setFocus();
    h.panel->hide();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), h.other);
}

}  // namespace
