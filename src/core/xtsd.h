#pragma once
// The lock windows: the system lock (F2 in the main window) and, built on the same
// base, the retail counter's lock. Frameless and modal; they ignore Esc, Alt+F4
// and every key but F5, and only the current operator's password unlocks them.

#include "basewindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace jxc {

class LockWindow : public BaseWindow {
    Q_OBJECT
public:
    explicit LockWindow(QWidget* parent = nullptr);

    // The unlock button or F5: closes the window when the typed password is the
    // current operator's, otherwise says so and asks again.
    void Unlock();
    // Esc and the close box never unlock.
    void reject() override {}

protected:
    // Builds the operator label, the password edit and the unlock button, named
    // as the windows' controls are.
    void buildControls(const QString& buttonCaption);
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QLabel* lAdmin = nullptr;
    QLineEdit* tpwd = nullptr;
    QPushButton* btnOK = nullptr;
};

}  // namespace jxc

class TF_Xtsd : public jxc::LockWindow {
    Q_OBJECT
public:
    explicit TF_Xtsd(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

extern TF_Xtsd* F_Xtsd;
