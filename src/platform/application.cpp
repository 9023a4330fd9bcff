#include "application.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

#include "prompt.h"
#include "waitcursor.h"

namespace jxc {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    InstallQtTranslations();
    InstallWaitCursor();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()));
    } catch (...) {
        Prompt::Error(QStringLiteral("未知错误"));
    }
    return false;
}

bool InstallQtTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    if (app->findChild<QTranslator*>(QStringLiteral("qtbaseTranslator"))) return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("qtbaseTranslator"));
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace jxc
