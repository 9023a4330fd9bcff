#pragma once
// Scripted answers for the program's message boxes. While a ScriptedPrompts lives,
// every box is recorded and answered from its queue; a box with no answer queued
// fails the test (a window asked something the test did not expect).

#include "prompt.h"
#include "qt_print.h"

#include <QList>

namespace jxc::test {

class ScriptedPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts();
    void answer(PromptAnswer a) { answers_.append(a); }
    const QList<PromptCall>& calls() const { return calls_; }
    QStringList texts() const;

private:
    QList<PromptAnswer> answers_;
    QList<PromptCall> calls_;
};

}  // namespace jxc::test
