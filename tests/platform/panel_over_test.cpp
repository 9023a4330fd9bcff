// A panel laid over a window's content: shown, it lies within the part it covers, below the
// box that opens it, on top of the controls there, and follows that part as the window is
// resized; the window's size and least size stay as they were, shown or hidden.

#include "panel_over.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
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

}  // namespace
