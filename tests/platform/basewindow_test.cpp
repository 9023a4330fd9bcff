#include "basewindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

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
    auto* save = new QPushButton("保存(F5)", &w);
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

TEST(BaseWindow, EscClosesAndEachShowingActivatesOnce) {
    CountingWindow w;
    w.show();
    EXPECT_EQ(w.activations, 1);
    press(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(w.activations, 2);
}
