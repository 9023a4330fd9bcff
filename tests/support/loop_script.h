#pragma once
// The operator's clicks as the program receives them: each step runs in a turn of whichever
// event loop is running when it comes due. A step that opens a window through ShowModal
// runs the next steps inside that window's own loop; a step that closes it lets the loop
// below take the steps after. Nothing is flushed between steps that the program's loops
// would not process themselves. While the steps run, windows open through their own loops
// (no modal handler stands in for them).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <utility>

#include "modal.h"

namespace jxc::test {

class LoopScript {
public:
    using Step = std::function<void()>;

    explicit LoopScript(QList<Step> steps) : steps_(std::move(steps)) {}
    ~LoopScript() {
        *alive_ = false;
        if (started_) SetModalHandler(std::move(handler_));
    }
    LoopScript(const LoopScript&) = delete;
    LoopScript& operator=(const LoopScript&) = delete;

    // The first step comes due at the next turn of the loop; start it just before the call
    // that runs a window's loop (ShowModal).
    void start() {
        if (!started_) handler_ = SetModalHandler(nullptr);
        started_ = true;
        clock_.start();
        schedule();
    }

    bool finished() const { return steps_.isEmpty() && !running_; }

private:
    void schedule() {
        QTimer::singleShot(kPause, [this, alive = alive_] {
            if (*alive) next();
        });
    }

    // The next step is put on the loop before this one runs: a step that opens a window
    // blocks in that window's loop until a later step closes it.
    void next() {
        if (steps_.isEmpty()) return;
        if (clock_.elapsed() > kPatience) {
            // A step that failed left a window open that a later step would have closed.
            ADD_FAILURE() << "the steps took too long; the open windows are closed";
            steps_.clear();
            closeModalWindows();
            return;
        }
        Step step = steps_.takeFirst();
        schedule();
        running_ = true;
        step();
        running_ = false;
        // A step that failed half-way leaves its windows to the steps after it; the last
        // step closes whatever is still open, so that the loops under it end.
        if (steps_.isEmpty()) closeModalWindows();
    }

    static void closeModalWindows() {
        while (QWidget* w = QApplication::activeModalWidget()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d) break;
            ADD_FAILURE() << "still open after the last step: " << d->objectName().toStdString();
            d->reject();
            if (d->isVisible()) d->hide();
        }
    }

    static constexpr int kPause = 30;           // ms between steps: the loop paints meanwhile
    static constexpr qint64 kPatience = 60000;  // ms for all the steps
    QList<Step> steps_;
    bool running_ = false;
    bool started_ = false;
    ModalHandler handler_;
    QElapsedTimer clock_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace jxc::test
