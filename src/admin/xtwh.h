#pragma once
// System maintenance "系统维护": one button per administration tool, each making its own
// test (a right, the administrator role, or none) before it opens its window.

#include <functional>

#include "basewindow.h"

class QPushButton;

namespace jxc {

class TF_Xtwh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Xtwh(QWidget* parent = nullptr);
    // The window of a class name, or nullptr while it is not registered (set by the
    // program's window registry). A button whose window is missing is disabled.
    static inline std::function<QDialog*(const QString& className)> windowDoor;
    static inline std::function<bool(const QString& className)> registeredDoor;
    // Runs the button or menu item of that object name as a click does.
    void run(const QString& control);

protected:
    void Activate() override;

private:
    QList<QPair<QString, QAction*>> items_;
    QList<QPair<QString, QPushButton*>> buttons_;
};

extern TF_Xtwh* F_Xtwh;

}  // namespace jxc
