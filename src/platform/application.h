#pragma once
// The application object. A failing operation inside an event handler throws; the
// exception ends that handler and is shown in the standard error box, so the program
// keeps running (the way a failed statement ends only the handler that ran it).
// It speaks Chinese in Qt's own texts too: the standard dialogs (open, save, print),
// the buttons of button boxes and the context menus of edit fields. The pointer turns to the
// wait cursor while a query or a statement is worked out (waitcursor.h). Text boxes are laid
// out wide enough for a goods code (textbox_width.h).

#include <QApplication>

namespace jxc {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs Qt's Simplified Chinese translations (qtbase_zh_CN.qm from Qt's translations
// folder) into the running application, once; false when they are not installed. Chinese
// (China) becomes the default locale, whatever the system's language.
bool InstallQtTranslations();

// The program's font, Noto Sans CJK SC at 10 points, when it is installed: the windows are
// laid out for it.
void UseProgramFont();

}  // namespace jxc
