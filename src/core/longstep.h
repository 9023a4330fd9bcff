#pragma once
// Steps that may take long on a large account set (a copy of the whole file, a clearing, a
// year-end settlement) run off the windows' thread, so that the windows keep painting and
// their progress bars keep moving while the step runs.
//
// Called on the program's main thread, RunLongStep runs the step on a worker thread and
// keeps handling paint events and timers here until it ends. Meanwhile the user's input to
// every window (keys, mouse, closing) is dropped, so no second operation can start and no
// book can be touched. The step's exception is thrown again to the caller, who reports it
// as before. The step must not show anything: questions and messages stay with the caller,
// before and after it.

#include <QPointer>
#include <functional>

namespace jxc {

enum class LongStep {
    // Reads or copies files through connections of its own (backups, restore copies).
    ReadsFiles,
    // Writes the open account set. The data-access routines called by the step (ExecSql,
    // GetFirstValue, OpenSelect, Transaction, ...) run on a connection of the worker to the
    // file ADOConn has open. Before it starts, the grids and statements of ADOConn are let go
    // (TF_DataModule::ReleaseGrids, ReleaseStatements), so that no window keeps showing rows
    // the step removes and ADOConn reads the books as the step leaves them.
    WritesBooks,
};

// Runs the step as above. It runs in place instead, on the caller's thread and connection,
// when there is no application, when called on another thread (a step within a step), or
// for WritesBooks inside a Transaction of ADOConn (the step then belongs to that
// transaction). Throws DbError when another long step is still running.
void RunLongStep(LongStep kind, const std::function<void()>& step);

// True while a long step runs on a worker (the timed backup waits for it to end).
bool LongStepRunning();

// While it lives, the progress bar shows activity during every long step: its value goes
// from 0 up by 20 every 100 ms and starts again from 0 after 100, and gets its value back
// when the step ends. A bar onlyWhileRunning is shown for the step and hidden after it.
// Works on any object with the "value" and "visible" properties of a progress bar.
class LongStepActivity {
public:
    explicit LongStepActivity(QObject* bar, bool onlyWhileRunning = false);
    ~LongStepActivity();
    LongStepActivity(const LongStepActivity&) = delete;
    LongStepActivity& operator=(const LongStepActivity&) = delete;

private:
    QPointer<QObject> bar_;
};

// Runs on the worker just before each step (tests slow the step down with it).
struct LongStepHook {
    static inline std::function<void()> beforeStep;
};

}  // namespace jxc
