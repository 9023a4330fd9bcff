// Test entry: a QApplication on the offscreen platform, and no message box or modal
// window may ever block a test.

#include "modal.h"
#include "prompt.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

// Allocations made once per process by the system libraries Qt loads are not ours;
// compiled in so that every way of starting a test binary sees them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    jxc::Prompt::SetHandler([](const jxc::PromptCall& call) {
        ADD_FAILURE() << "unscripted message box: " << call.text.toStdString();
        return jxc::PromptAnswer::Cancel;
    });
    jxc::SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    return RUN_ALL_TESTS();
}
