#pragma once
// What the counter's windows share in building their controls.

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QString>
#include <functional>

#include "dberror.h"
#include "prompt.h"

namespace jxc::retail_widgets {

// The control with the object name the window tests find it by.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
template <class T>
T* named(T* w, const char* name) {
    return named(w, QString::fromLatin1(name));
}

// A box for a whole number of at most that many digits.
inline QLineEdit* DigitsField(const char* name, int digits) {
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(digits);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
    return e;
}

// A box for free text, which drops "!" to "/", "?" and "@" as they are typed.
inline QLineEdit* TextField(const char* name, int maxLength = 0) {
    auto* e = named(new QLineEdit, name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), e));
    return e;
}

// Runs a dialog's save: its refusal shown, a database error in the error box, the dialog
// closed (accepted) when it went through.
inline void RunDialogSave(QDialog* dialog, const std::function<QString()>& save) {
    QString why;
    try {
        why = save();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), dialog);
        return;
    }
    if (!why.isEmpty()) {
        Prompt::Info(why, dialog);
        return;
    }
    dialog->accept();
}

}  // namespace jxc::retail_widgets
