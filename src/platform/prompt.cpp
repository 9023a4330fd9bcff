#include "prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace jxc {

namespace {
Prompt::Handler& handlerSlot() {
    static Prompt::Handler h;
    return h;
}
}  // namespace

void Prompt::SetHandler(Handler handler) { handlerSlot() = std::move(handler); }

PromptAnswer Prompt::Show(PromptKind kind, const QString& title, const QString& text,
                          QWidget* parent) {
    if (handlerSlot()) return handlerSlot()(PromptCall{kind, title, text});

    QMessageBox box(kind == PromptKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    switch (kind) {
    case PromptKind::Info:
    case PromptKind::Error:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case PromptKind::YesNo:
        yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        break;
    case PromptKind::YesNoCancel:
        yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes) return PromptAnswer::Yes;
    if (clicked && clicked == no) return PromptAnswer::No;
    if (cancel) return PromptAnswer::Cancel;
    if (ok) return PromptAnswer::Ok;
    return PromptAnswer::No;
}

void Prompt::Info(const QString& text, QWidget* parent) {
    Show(PromptKind::Info, kInfoTitle, text, parent);
}

bool Prompt::Ask(const QString& text, QWidget* parent) {
    return Show(PromptKind::YesNo, kQuestionTitle, text, parent) == PromptAnswer::Yes;
}

PromptAnswer Prompt::AskYesNoCancel(const QString& text, QWidget* parent) {
    return Show(PromptKind::YesNoCancel, kQuestionTitle, text, parent);
}

void Prompt::Error(const QString& text, QWidget* parent) {
    Show(PromptKind::Error, kInfoTitle, text, parent);
}

}  // namespace jxc
