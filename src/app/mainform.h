#pragma once
// The main window: the module groups and buttons, the top bar, the status bar with
// its clock, the start-up timer and the backup timer. Hidden until the login has
// succeeded; its activation (Activate) runs after the start-up login and whenever it
// takes the focus back from a window of the program that was not shown modally.

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QLabel;
class QMenu;
class QTimer;
class QWindow;

namespace jxc {
struct NavEntry;
}

class TF_MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_MainForm(QWidget* parent = nullptr);
    ~TF_MainForm() override;

    // The first showing: applies the saved skin and shows the login modally; after a
    // successful login runs the activation. False when the login was not accepted:
    // the program then ends.
    bool FirstShow();

    // The activation steps: the shift handover's successor, settings, the day's and
    // month's figure rows, the caption, the backup timer; then the window is shown.
    void Activate();

    // A login succeeded (every login: start-up, operator switch, after a handover): status
    // panes, the waiting shift handover claimed for the operator, the one-shot start-up
    // timer.
    void LoginSucceeded();
    // Ticks of the start-up timer (tip of the day, today's reminders) and of the backup timer.
    void Timer1Timer();
    void TimerBackUpTimer();

    struct BackupResult {
        bool attempted = false;  // false when no backup folder is set
        QString path;            // the file written
        QString error;           // why it failed (empty on success)
    };
    // Copies the open account set into the backup folder and logs the outcome.
    BackupResult backupDatabase();

    // The refusal for a missing right: "您没有权限进行" + text.
    void dispMsg(const QString& text);

    // Shows group 1 to 6 and hides the others.
    void SelectGroup(int group);
    int visibleGroup() const;
    // Runs the entry of a button, picture or menu item.
    void RunEntry(const QString& controlName);
    void RunEntry(const jxc::NavEntry& entry);
    // Enables each entry whose window is registered.
    void RefreshEntries();
    // Opens a popup menu below its anchor button (see NavigationPopups).
    void ShowPopup(const QString& opener);
    QPoint PopupPosition(const QString& opener) const;

    // The login window as operator switch.
    void SwitchOperator();
    // The login after a shift handover: the next operator logs in; cancelling ends the
    // program.
    void LoginAfterHandover();
    // F1: the help centre; F2: the system lock.
    void ShowHelp();
    void LockScreen();

    QTimer* timer1() const { return Timer1_; }
    QTimer* timerBackUp() const { return TimerBackUp_; }
    // True once the program was told to end (exit confirmed or login closed).
    bool terminationRequested() const { return terminating_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildTopBar();
    QWidget* buildLeftBar();
    QWidget* buildGroupPanel(int index);
    void buildStatusBar();
    void buildPopups();
    bool handleKey(int key);
    void focusWindowChanged(QWindow* window);
    void requestTermination();
    void updateClock();

    QTimer* Timer1_ = nullptr;
    QTimer* TimerBackUp_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QLabel* RzStatusPane_Rj = nullptr;
    QLabel* RzStatusPane_Admin = nullptr;
    QLabel* RzClockStatus1 = nullptr;
    QLabel* RzStatusPane_Btns = nullptr;
    QLabel* RzStatusPane_Help = nullptr;

    QPointer<QWindow> lastFocusWindow_;
    bool activatedOnce_ = false;
    bool activating_ = false;
    bool terminating_ = false;
};

extern TF_MainForm* F_MainForm;
