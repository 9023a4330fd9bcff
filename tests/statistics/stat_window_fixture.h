#pragma once
// The statistics windows' tests: a fresh account set with the statistics rows, every box
// a failure unless a test expects it, a window shown as the program shows it, and the
// search dialog shown next handled and confirmed.

#include <QApplication>
#include <QDialog>
#include <functional>
#include <memory>

#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "stat_fixture.h"
#include "stat_support.h"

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
    // The dialog shown next is handled by act and confirmed.
    static void confirmNextDialog(const std::function<void(StatSearchDialog*)>& act) {
        SetModalHandler([act](QDialog* d) {
            auto* s = qobject_cast<StatSearchDialog*>(d);
            EXPECT_NE(s, nullptr) << d->objectName().toStdString();
            if (!s) return int(QDialog::Rejected);
            s->show();
            QApplication::processEvents();
            act(s);
            s->mainButton()->click();
            s->hide();
            return int(QDialog::Accepted);
        });
    }
};

}  // namespace jxc::test
