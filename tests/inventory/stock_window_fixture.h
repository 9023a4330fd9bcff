#pragma once
// The fixture of the stock query window tests: the inventory seed with goods classes
// (化肥 1000 with 氮肥 1000100 below it, 种子 1001), typing into a line edit as a user does,
// and a tear-down that deletes every stock query window and dialog, so that each test
// starts from windows created on the test's own account set.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "inventory_fixture.h"
#include "kcbj.h"
#include "kccx.h"
#include "kccx_add.h"
#include "kccx_cx.h"
#include "kccx_jth.h"
#include "modal.h"
#include "spjjxg.h"
#include "stock_ledger.h"

namespace jxc::test {

class StockWindowTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        ExecSql(QStringLiteral(
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
            "('1000','化肥','HF',1,2),('1000100','氮肥','DF',2,3),('1001','种子','ZZ',1,4)"));
    }
    void TearDown() override {
        answerModals(nullptr);
        deleteWindow(F_Kccx);
        deleteWindow(F_Kccx_Cx);
        deleteWindow(F_Kccx_Mx);
        deleteWindow(F_Kccx_Jj);
        deleteWindow(F_Kccx_Add);
        deleteWindow(F_Kccx_Sele);
        deleteWindow(F_Kccx_Jth);
        deleteWindow(F_Kcbj_Modi);
        deleteWindow(F_Kcbj);
        deleteWindow(F_Spjjxg_Modi);
        deleteWindow(F_Spjjxg);
        InventoryTest::TearDown();
    }

    // Modal windows go to the handler; without one, a modal window fails the test.
    static void answerModals(std::function<int(QDialog*)> handler) {
        if (handler) {
            SetModalHandler(std::move(handler));
            return;
        }
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
    }

    // Types the text at the end of the edit key by key, as the keyboard does.
    static void type(QLineEdit* edit, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    // A key pressed in the window, at its focus control where it has one.
    static void pressKey(QWidget* window, int key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    template <class W>
    static void deleteWindow(W*& w) {
        delete w;
        w = nullptr;
    }
};

}  // namespace jxc::test
