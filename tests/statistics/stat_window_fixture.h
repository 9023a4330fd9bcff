#pragma once
// The statistics windows' tests: a fresh account set with the statistics rows, every box
// a failure unless a test expects it, a window shown as the program shows it, and the
// search dialog shown next handled and confirmed or cancelled.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <functional>
#include <memory>

#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "spcgtj.h"
#include "spxstj.h"
#include "stat_fixture.h"
#include "stat_support.h"
#include "ywycgtj.h"
#include "ywyxstj.h"

namespace jxc::test {

class StatisticsWindowTest : public StatisticsTest {
protected:
    void SetUp() override {
        StatisticsTest::SetUp();
        Prompt::SetHandler([](const PromptCall& c) {
            ADD_FAILURE() << "box: " << c.text.toStdString();
            return PromptAnswer::Ok;
        });
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        Prompt::SetHandler({});
        presetText.clear();
        currentSupplierCode.clear();
        currentCustomerCode.clear();
        // The search dialogs are their windows' children, gone with the windows a test
        // made: the next test's window makes its own.
        F_Spcgtj_Cx = nullptr;
        F_Ywycgtj_Cx = nullptr;
        F_Ywyxstj_Cx = nullptr;
        F_Spxstj_Cx = nullptr;
        F_Spxstj_Ghs = nullptr;
        F_Spxstj_Kh = nullptr;
        StatisticsTest::TearDown();
    }
    // Shows a window as the program does (its set-up runs), then hides it again.
    template <class W>
    static std::unique_ptr<W> shown() {
        auto w = std::make_unique<W>();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The dialog shown next is handled by act and closed: confirmed with its main button,
    // or cancelled with "退出(Esc)".
    static void closeNextDialog(const std::function<void(StatSearchDialog*)>& act, bool confirm) {
        SetModalHandler([act, confirm](QDialog* d) {
            auto* s = qobject_cast<StatSearchDialog*>(d);
            EXPECT_NE(s, nullptr) << d->objectName().toStdString();
            if (!s) return int(QDialog::Rejected);
            s->show();
            QApplication::processEvents();
            act(s);
            QAbstractButton* close =
                confirm ? s->mainButton() : s->findChild<QAbstractButton*>("btnExit");
            EXPECT_NE(close, nullptr);
            if (close) close->click();
            s->hide();
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    static void confirmNextDialog(const std::function<void(StatSearchDialog*)>& act) {
        closeNextDialog(act, true);
    }
    static void cancelNextDialog(const std::function<void(StatSearchDialog*)>& act) {
        closeNextDialog(act, false);
    }
};

}  // namespace jxc::test
