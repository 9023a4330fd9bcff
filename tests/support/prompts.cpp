/*
 * Hooks a queue of test answers into Prompt; the handler captures this, so the object must stay
 * where it was built.
 */
#include "prompts.h"

#include <gtest/gtest.h>

namespace jxc::test {

ScriptedPrompts::ScriptedPrompts() {
    Prompt::SetHandler([this](const PromptCall& call) {
        calls_.append(call);
        if (call.kind == PromptKind::Info || call.kind == PromptKind::Error) {
            // A notice uses up a leading Ok only: with Cancel in front, it still returns Ok and
            // leaves Cancel for the next question.
            if (!answers_.isEmpty() && answers_.first() == PromptAnswer::Ok) answers_.removeFirst();
            return PromptAnswer::Ok;
        }
        if (answers_.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << call.text.toStdString();
            return PromptAnswer::Cancel;
        }
        return answers_.takeFirst();
    });
}

ScriptedPrompts::~ScriptedPrompts() { Prompt::SetHandler({}); }

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const PromptCall& c : calls_) out << c.text;
    return out;
}

}  // namespace jxc::test
