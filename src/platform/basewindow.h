#pragma once
// Base of the program's windows and dialogs. Keys of every window: F5 presses the
// main button (confirm, save, add, apply, query, import, approve), Esc closes (unless the
// window says it does not).
// Activate() is the window's set-up: it runs each time the window is shown, as the
// windows' activation does (closing a dialog opened from the window does not run it).

#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QLayout;
class QPushButton;
class QWidget;

namespace jxc {

class BaseWindow : public QDialog {
    Q_OBJECT
public:
    explicit BaseWindow(QWidget* parent = nullptr);

    // The button F5 presses.
    void setMainButton(QAbstractButton* button) { mainButton_ = button; }
    QAbstractButton* mainButton() const { return mainButton_; }
    // A window that handles no keys of its own is closed by its button, not by Esc.
    void setClosesOnEsc(bool closes) { closesOnEsc_ = closes; }
    // Runs the set-up again (tests, and callers that change what the window shows).
    void runActivate() { Activate(); }

    // Lays out a small dialog: its content above a row of two buttons at the right, the
    // main button (F5) and one that closes the dialog (Esc). Returns the main button.
    QPushButton* layOutDialog(QLayout* content, const char* okName, const QString& okText,
                              const char* closeName, const QString& closeText);
    QPushButton* layOutDialog(QWidget* content, const char* okName, const QString& okText,
                              const char* closeName, const QString& closeText);

protected:
    virtual void Activate() {}
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QAbstractButton> mainButton_;
    bool closesOnEsc_ = true;
};

}  // namespace jxc
