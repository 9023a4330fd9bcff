#pragma once
// The login window: operator and password, and the account set when the list does not
// hold exactly one. Shown modally at start-up (openMode empty) and for the operator
// switch (openMode "hb"). The caller reads loginAccepted() after it closes: at start-up
// a close without acceptance ends the program; during a switch only the close box does.

#include "basewindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TF_Login : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Login(QWidget* parent = nullptr);

    // Connects the set selected in comZt and lists its operators.
    void setAdminValue();

    // True after a successful login, and after Cancel during an operator switch.
    bool loginAccepted() const { return accepted_; }

signals:
    // A login succeeded: the login values are set and "登录系统" is logged. The main
    // window sets its status panes (LoginAdminPaneText, LoginSetPaneText) and arms Timer1.
    void loggedIn();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirmLogin();
    void cancelLogin();
    // The key handling of the window, ahead of its controls; true when the key was used.
    bool handleKey(QKeyEvent* event);
    bool severalSets() const;
    QComboBox* adminBox() const;
    QLineEdit* passwordEdit() const;

    QWidget* RzPanel_Zt1 = nullptr;
    QComboBox* comAdmin = nullptr;
    QLineEdit* tpwd = nullptr;
    QWidget* RzPanel_Zt2 = nullptr;
    QComboBox* comZt = nullptr;
    QComboBox* comAdmin2 = nullptr;
    QLineEdit* tpwd2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    bool activating_ = false;  // filling comZt is not a choice
    bool accepted_ = false;
    bool defaultFallback_ = false;  // the list held no set: the built-in set is offered
};

extern TF_Login* F_Login;
