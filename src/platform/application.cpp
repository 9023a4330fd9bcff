#include "application.h"

#include "prompt.h"

#include <exception>

namespace jxc {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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

}  // namespace jxc
