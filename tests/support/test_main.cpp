// Entry of the window tests: a QApplication on the offscreen platform with one screen of
// 1024 x 768, the screen the program is made for; the program's rule for the width of text
// boxes; and no message box or modal window may ever block a test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include "modal.h"
#include "prompt.h"
#include "sanitizer_defaults.h"
#include "textbox_width.h"

namespace {

// The offscreen platform's settings: its screen, the frame it puts around windows and how
// its window events arrive (its defaults, written out).
QString ScreenSettings() {
    const QString path = QDir::temp().filePath(
        QStringLiteral("jxc-offscreen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
 "screens": [{"name": "OffscreenScreen", "x": 0, "y": 0, "width": 1024, "height": 768,
 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const QString settings = ScreenSettings();
    qputenv("QT_QPA_PLATFORM", settings.isEmpty()
                                   ? QByteArray("offscreen")
                                   : "offscreen:configfile=" + QFile::encodeName(settings));
    QApplication app(argc, argv);
    if (!settings.isEmpty()) QFile::remove(settings);
    jxc::InstallTextBoxWidths();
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
