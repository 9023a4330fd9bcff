/*
 * Runs a lengthy step on a worker thread while the main thread stays in a nested event loop, so
 * windows repaint and activity bars move. RunningState blocks user input for that time and
 * restores the bars afterwards. One step can run this way at a time, and running() marks it. A
 * step that writes gets its own database connection on the worker, and an exception it throws is
 * carried back to the caller.
 */
#include "longstep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <exception>
#include <memory>
#include <optional>

#include "datamodule.h"
#include "waitcursor_logic.h"

namespace jxc {

namespace {

bool& running() {
    static bool on = false;
    return on;
}

struct ActivityBar {
    QPointer<QObject> bar;
    bool onlyWhileRunning;
};
QList<ActivityBar>& activityBars() {
    static QList<ActivityBar> bars;
    return bars;
}

// Drops the user's input to every window while a step runs.
class InputBlocker : public QObject {
public:
    // Installed on the application, so it sees events before their receivers, and true swallows
    // them. Timer and paint events pass, which keeps the windows alive.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::InputMethod:
                return true;
            case QEvent::Close:
                // The window system's close (the title bar's button), not the program's own.
                return event->spontaneous();
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

// What the main thread holds while a step runs: the input blocked, the bars moving.
class RunningState {
public:
    RunningState() {
        running() = true;
        QCoreApplication::instance()->installEventFilter(&blocker_);
        for (const ActivityBar& a : std::as_const(activityBars())) start(a);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            for (const ActivityBar& a : std::as_const(activityBars()))
                if (a.bar) {
                    // The value goes 0, 20, 40, 60, 80, 100 and back to 0, a round of about 600 ms
                    // at the 100 ms interval.
                    const int v = a.bar->property("value").toInt();
                    a.bar->setProperty("value", v >= 100 ? 0 : v + 20);
                }
        });
        timer_.start(100);
    }
    ~RunningState() {
        timer_.stop();
        QCoreApplication::instance()->removeEventFilter(&blocker_);
        // The bar shows the outcome only once the caller has it (a full bar after a copy).
        for (const Shown& s : std::as_const(shown_))
            if (s.bar) {
                s.bar->setProperty("value", s.value);
                if (s.hidden) s.bar->setProperty("visible", false);
            }
        running() = false;
    }
    RunningState(const RunningState&) = delete;
    RunningState& operator=(const RunningState&) = delete;

private:
    void start(const ActivityBar& a) {
        if (!a.bar) return;
        shown_.append(Shown{a.bar, a.onlyWhileRunning, a.bar->property("value")});
        if (a.onlyWhileRunning) a.bar->setProperty("visible", true);
        a.bar->setProperty("value", 0);
    }

    WaitCursor busy_;  // the pointer tells the user to wait as well
    InputBlocker blocker_;
    QTimer timer_;
    struct Shown {
        QPointer<QObject> bar;
        bool hidden;
        QVariant value;
    };
    QList<Shown> shown_;
};

}  // namespace

bool LongStepRunning() {
    return running();
}

void RunLongStep(LongStep kind, const std::function<void()>& step) {
    QCoreApplication* app = QCoreApplication::instance();
    const bool writes = kind == LongStep::WritesBooks;
    // Runs in place without an application, off the main thread, or for a write inside a
    // transaction: that belongs to the caller's connection and would not cover writes made through
    // a second one.
    if (!app || QThread::currentThread() != app->thread() || (writes && InTransaction(kADOConn))) {
        step();
        return;
    }
    // The nested loop still delivers timers and queued calls, so a second step can be asked for
    // while one runs.
    if (running()) throw DbError(QStringLiteral("另一项操作正在进行，请稍候再试。"));

    QString file;
    if (writes) {
        if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
        file = ADOConnFile();
        if (file.isEmpty()) throw DbError(QStringLiteral("数据库连接未打开：") + kADOConn);
        // Done on the calling thread, before the worker opens its own connection to the same file.
        F_DataModule->ReleaseGrids(kADOConn);
        F_DataModule->ReleaseStatements();
    }

    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            std::optional<ThreadConnection> connection;
            // A Qt database connection belongs to the thread that created it, so the worker needs
            // its own. Declared inside the try block, it is destroyed on the worker, and a failure
            // to open it is reported like one of the step.
            if (writes) connection.emplace(file);
            if (LongStepHook::beforeStep) LongStepHook::beforeStep();
            step();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    {
        RunningState state;
        QEventLoop loop;
        // Connected before the start, so a step that ends at once still stops the loop: the quit
        // is queued to this thread and waits for exec.
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        // The loop ends early only when the application is quitting: the step still ends
        // before anything it uses goes away.
        worker->wait();
    }
    // Rethrown after the block, when input works again and the bars are restored, so the caller
    // can show a message the user can answer.
    if (failure) std::rethrow_exception(failure);
}

LongStepActivity::LongStepActivity(QObject* bar, bool onlyWhileRunning) : bar_(bar) {
    activityBars().append(ActivityBar{bar_, onlyWhileRunning});
}

LongStepActivity::~LongStepActivity() {
    // Entries whose bar was deleted in the meantime are dropped along with this one.
    activityBars().removeIf([this](const ActivityBar& a) { return !a.bar || a.bar == bar_; });
}

}  // namespace jxc
