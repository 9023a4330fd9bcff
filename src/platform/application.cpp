/*
 * Sets up the application object and turns exceptions thrown in event handlers into an error box.
 * The constructor's installers run after the QApplication base is built, because
 * InstallQtTranslations needs a running instance; UseProgramFont is a separate call.
 */
#include "application.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "prompt.h"
#include "textbox_width.h"
#include "waitcursor.h"

namespace jxc {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    InstallQtTranslations();
    InstallWaitCursor();
    InstallTextBoxWidths();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()));
    } catch (...) {
        Prompt::Error(QStringLiteral("未知错误"));
    }
    // Reached only after an exception; false reports the event as not handled.
    return false;
}

bool InstallQtTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Texts Qt takes from the locale's language rather than from its catalogue: the file
    // types the mime database names, the calendar's month and day names.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The named child of the application marks a finished installation, so a repeated call adds no
    // second translator.
    if (app->findChild<QTranslator*>(QStringLiteral("qtbaseTranslator"))) return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("qtbaseTranslator"));
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleting it also removes the name, so a later call tries to load again.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void UseProgramFont() {
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")))
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
}

}  // namespace jxc
