/*
 * Counts the guards alive on the main thread; the one that raises the count from zero shows the
 * indicator and puts the old cursor back in its destructor, while nested guards change only the
 * count.
 */
#include "waitcursor_logic.h"

#include <QCoreApplication>
#include <QThread>

namespace jxc {

namespace {

void (*showIndicator)() = nullptr;
void (*restoreIndicator)() = nullptr;
int depth = 0;  // main thread only

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

WaitCursor::WaitCursor() {
    // The cursor belongs to the main thread; work elsewhere shows nothing.
    if (!onMainThread()) return;
    counted_ = true;
    if (depth++ == 0 && showIndicator && restoreIndicator) {
        showIndicator();
        // Kept in the guard, so a later SetIndicator cannot pair this show with a different
        // restore.
        restore_ = restoreIndicator;
    }
}

WaitCursor::~WaitCursor() {
    if (!counted_) return;
    --depth;
    if (restore_) restore_();
}

void WaitCursor::SetIndicator(void (*show)(), void (*restore)()) {
    showIndicator = show;
    restoreIndicator = restore;
}

int WaitCursor::Depth() {
    return depth;
}

}  // namespace jxc
