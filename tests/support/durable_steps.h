#pragma once
// Follows the steps by which written files take their names (durable_file_logic.h): while
// a DurableSteps lives, every flush and rename is noted in order.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QList>
#include <QString>

#include "durable_file_logic.h"

namespace jxc::test {

class DurableSteps {
public:
    struct Step {
        DurableStep step;
        QString path;
    };

    DurableSteps() {
        DurableFileHook::observe = [this](DurableStep step, const QString& path) {
            steps_.append({step, path});
        };
    }
    ~DurableSteps() { DurableFileHook::observe = nullptr; }
    DurableSteps(const DurableSteps&) = delete;
    DurableSteps& operator=(const DurableSteps&) = delete;

    const QList<Step>& steps() const { return steps_; }

    // Whether the file that took the name target was flushed just before its rename and
    // the folder of target flushed right after it.
    ::testing::AssertionResult flushedAroundRename(const QString& target) const {
        const QString wanted = QFileInfo(target).absoluteFilePath();
        for (qsizetype i = 0; i < steps_.size(); ++i) {
            if (steps_[i].step != DurableStep::Rename ||
                QFileInfo(steps_[i].path).absoluteFilePath() != wanted)
                continue;
            if (i == 0 || steps_[i - 1].step != DurableStep::FlushFile)
                return ::testing::AssertionFailure() << "no flush of the file before the rename";
            if (QFileInfo(steps_[i - 1].path).absolutePath() != QFileInfo(wanted).absolutePath())
                return ::testing::AssertionFailure() << "the flushed file lies in another folder: "
                                                     << steps_[i - 1].path.toStdString();
            if (i + 1 >= steps_.size() || steps_[i + 1].step != DurableStep::FlushFolder ||
                QFileInfo(steps_[i + 1].path).absoluteFilePath() !=
                    QFileInfo(wanted).absolutePath())
                return ::testing::AssertionFailure() << "no flush of the folder after the rename";
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "nothing was renamed to " << target.toStdString();
    }

private:
    QList<Step> steps_;
};

}  // namespace jxc::test
