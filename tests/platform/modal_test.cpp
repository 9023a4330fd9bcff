// Windows shown through ShowModal open within the available area of their screen (the test
// platform's screen of 1024 x 768), never below their least size.

#include "modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

using namespace jxc;

namespace {

// A dialog made for a size, whose layout holds a block of a least size.
class MadeDialog : public QDialog {
public:
    MadeDialog(QSize made, QSize least) {
        auto* block = new QLabel(QStringLiteral("内容"));
        block->setMinimumSize(least);
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(block);
        resize(made);
    }
};

// The size and frame the dialog has when ShowModal hands it over, shown as exec() shows it.
struct Opened {
    QSize size;
    QRect frame;
};
Opened OpenedThroughShowModal(QDialog* d) {
    Opened o;
    SetModalHandler([&](QDialog* shown) {
        o.size = shown->size();
        shown->show();
        o.frame = shown->frameGeometry();
        shown->hide();
        return int(QDialog::Rejected);
    });
    ShowModal(d);
    SetModalHandler(nullptr);
    return o;
}

// Holds back the activations of a window: the test platform activates a window as it shows it,
// where X11 activates it only once the window manager has placed it.
class HeldActivation : public QObject {
public:
    explicit HeldActivation(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~HeldActivation() override { w_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }

private:
    QWidget* w_;
};

class ModalFit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768)); }
    void TearDown() override {
        SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    }
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

}  // namespace

TEST_F(ModalFit, AWindowOpensWithinTheScreenAtTheSizeItIsMadeForWhereThatFits) {
    struct Case {
        const char* what;
        QSize made, least;
    };
    const Case cases[] = {
        {"fits", {900, 600}, {300, 200}},
        {"wider than the screen", {1255, 600}, {900, 200}},
        {"taller than the screen", {800, 900}, {300, 200}},
        {"both", {1200, 1000}, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MadeDialog d(c.made, c.least);
        const Opened o = OpenedThroughShowModal(&d);
        EXPECT_TRUE(area().contains(o.frame)) << o.frame.width() << " x " << o.frame.height();
        EXPECT_EQ(o.size, c.made.boundedTo(area().size() - (o.frame.size() - o.size)));
    }
}

TEST_F(ModalFit, AWindowWhoseLeastSizeIsLargerThanTheScreenOpensAtItsLeastSize) {
    MadeDialog d({1100, 600}, {1060, 300});
    EXPECT_EQ(OpenedThroughShowModal(&d).size, QSize(1060, 600));
}

TEST_F(ModalFit, AWindowMadeSmallerTakesItsMadeSizeAgainAndAResizedOneKeepsItsSize) {
    MadeDialog d({1300, 640}, {300, 200});
    const QSize fitted = OpenedThroughShowModal(&d).size;
    ASSERT_LT(fitted.width(), 1300);
    // Opened again on the same screen: the same size.
    EXPECT_EQ(OpenedThroughShowModal(&d).size, fitted);
    // Resized by the operator or its code in between: that size is kept where it fits.
    d.resize(700, 500);
    EXPECT_EQ(OpenedThroughShowModal(&d).size, QSize(700, 500));
}

TEST_F(ModalFit, AWindowPlacedByItsCallerIsKeptWithinTheScreen) {
    MadeDialog d({400, 300}, {100, 100});
    d.move(900, 700);
    const Opened o = OpenedThroughShowModal(&d);
    EXPECT_EQ(o.size, QSize(400, 300));
    EXPECT_TRUE(area().contains(o.frame)) << o.frame.x() << "," << o.frame.y();
}

TEST_F(ModalFit, AWindowNeverSizedTakesItsContentsSizeWithinTheScreen) {
    QDialog d;
    auto* lay = new QVBoxLayout(&d);
    auto* block = new QLabel(QStringLiteral("内容"));
    block->setMinimumSize(200, 120);
    lay->addWidget(block);
    const Opened o = OpenedThroughShowModal(&d);
    EXPECT_GE(o.size.width(), 200);
    EXPECT_GE(o.size.height(), 120);
    EXPECT_TRUE(area().contains(o.frame));
}

// On X11 the window manager places a window after Qt has shown it, and Qt passes on its moves
// late: a first one once the frame is known, then the place the manager gives the window, which
// may be where a request sent before the frame was known said, its frame above the area and out
// of reach. When the window is first activated its frame is taken back within the area; after
// that, the window stays where the operator drags it, and it is centred again when opened next.
TEST_F(ModalFit, AWindowPlacedOutsideTheAreaBeforeItsActivationIsBroughtWithinAndLeftAfter) {
    MadeDialog d({500, 300}, {100, 100});
    const QRect centred = OpenedThroughShowModal(&d).frame;
    ASSERT_TRUE(area().contains(centred));

    QRect atActivation, afterDrag;
    const QPoint dragged(area().left() - 40, area().top() - 15);
    SetModalHandler([&](QDialog* shown) {
        auto held = std::make_unique<HeldActivation>(shown);
        shown->show();
        QWindow* window = shown->windowHandle();
        EXPECT_GT(window->frameMargins().top(), 0) << "the test platform frames no window";
        // The manager's moves, as the platform brings them (frame positions).
        window->setFramePosition(shown->frameGeometry().topLeft() + QPoint(10, 10));
        window->setFramePosition(area().topLeft() - QPoint(0, window->frameMargins().top()));
        QApplication::processEvents();
        held.reset();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(shown, &activate);
        atActivation = shown->frameGeometry();
        window->setFramePosition(dragged);
        QApplication::processEvents();
        afterDrag = shown->frameGeometry();
        shown->hide();
        return int(QDialog::Rejected);
    });
    ShowModal(&d);
    SetModalHandler(nullptr);

    EXPECT_TRUE(area().contains(atActivation))
        << atActivation.x() << "," << atActivation.y() << " " << atActivation.width() << " x "
        << atActivation.height();
    EXPECT_EQ(atActivation.size(), centred.size());
    EXPECT_EQ(afterDrag.topLeft(), dragged);
    EXPECT_EQ(OpenedThroughShowModal(&d).frame, centred);
}
