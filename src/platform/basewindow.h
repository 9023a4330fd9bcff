#pragma once
// Base of the program's windows and dialogs. Keys of every window: F5 presses the main
// button (confirm, save, add, apply, query, import, approve); another function key that a
// shown button's caption names ("查询(F2)") presses that button, where the window does not
// take the key itself; Esc closes (unless the window handles no keys of its own). Enter
// presses the button that has the focus, or the window's Enter button where it names one,
// and no other: a box passes Enter on to its window after acting on it, and a button the
// clerk did not press must not run then.
//
// Activate() is the window's set-up: it runs each time the window is shown, as the
// windows' activation does (closing a dialog opened from the window does not run it).
// A list of the window that its set-up opens again starts without the filter the operator
// left on it (DataGrid::setOpening).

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
    // The button Enter presses wherever the focus is (a dialog whose box is confirmed by
    // Enter); none by default.
    void setEnterButton(QAbstractButton* button) { enterButton_ = button; }
    // A window that handles no keys of its own: Esc does not close it (its button does), and
    // F5 and the keys its captions name press nothing.
    void setHandlesKeys(bool handles) { handlesKeys_ = handles; }
    // Runs the set-up again (tests, and callers that change what the window shows).
    void runActivate() { activateAfresh(); }

    // Lays out a small dialog: its content above a row of two buttons at the right, the
    // main button (F5) and one that closes the dialog (Esc). Returns the main button.
    QPushButton* layOutDialog(QLayout* content, const char* okName, const QString& okText,
                              const char* closeName, const QString& closeText);
    QPushButton* layOutDialog(QWidget* content, const char* okName, const QString& okText,
                              const char* closeName, const QString& closeText);

    void setVisible(bool visible) override;

    // The function key a caption names ("修改(F9)" names F9), or 0.
    static int CaptionKey(const QString& caption);

protected:
    virtual void Activate() {}
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The shown, enabled button whose caption names the key, or null.
    QAbstractButton* captionButton(int key) const;

private:
    void activateAfresh();

    QPointer<QAbstractButton> mainButton_;
    QPointer<QAbstractButton> enterButton_;
    bool handlesKeys_ = true;
};

}  // namespace jxc
