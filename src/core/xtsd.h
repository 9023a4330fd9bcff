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
    // Lays the lock's own picture over its whole area, behind the controls. Its texts then
    // take ink chosen for the picture, in every skin and without one: the skin's text colour
    // is meant for the skin's ground, which the picture hides.
    void showPicture();
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QLabel* lAdmin = nullptr;
    QLineEdit* tpwd = nullptr;
    QPushButton* btnOK = nullptr;

private:
    bool picture_ = false;
};

}  // namespace jxc

class TF_Xtsd : public jxc::LockWindow {
    Q_OBJECT
public:
    explicit TF_Xtsd(QWidget* parent = nullptr);
};

extern TF_Xtsd* F_Xtsd;
