#pragma once
// The application object. A failing operation inside an event handler throws; the
// exception ends that handler and is shown in the standard error box, so the program
// keeps running (the way a failed statement ends only the handler that ran it).

#include <QApplication>

namespace jxc {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace jxc
