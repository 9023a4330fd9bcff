// Entry of the window tests: a QApplication on the offscreen platform, and no message
// box or modal window may ever block a test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "modal.h"
#include "prompt.h"
#include "sanitizer_defaults.h"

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
