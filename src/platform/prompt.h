#pragma once
// The program's message boxes: information and refusals under "系统提示" with OK,
// questions under "信息提醒" with Yes/No or Yes/No/Cancel, errors in the standard
// error box. Tests replace the boxes with a scripted handler so nothing blocks.
// Questions whose Yes destroys data (deletions, clearing) have No as their default
// button, so that Enter alone never destroys anything.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace jxc {

enum class PromptKind { Info, YesNo, YesNoCancel, Error, YesNoDestructive };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct PromptCall {
    PromptKind kind;
    QString title;
    QString text;
    // A table shown below the text (InfoTable): its headings and rows.
    QStringList headers = {};
    QList<QStringList> rows = {};
    // A line shown below the text in smaller type (InfoDetail).
    QString detail = {};
};

class Prompt {
public:
    static inline const QString kInfoTitle = QStringLiteral("系统提示");
    static inline const QString kQuestionTitle = QStringLiteral("信息提醒");

    // "系统提示" with OK.
    static void Info(const QString& text, QWidget* parent = nullptr);
    // "系统提示" with OK: the text and below it a line that says more (which sheet was
    // looked for, which the file holds, ...).
    static void InfoDetail(const QString& text, const QString& detail, QWidget* parent = nullptr);
    // "信息提醒" with Yes and No; true for Yes.
    static bool Ask(const QString& text, QWidget* parent = nullptr);
    // "信息提醒" with Yes and No for a question whose Yes deletes or clears data:
    // No is the default button. True for Yes.
    static bool AskDestructive(const QString& text, QWidget* parent = nullptr);
    // "信息提醒" with Yes, No and Cancel.
    static PromptAnswer AskYesNoCancel(const QString& text, QWidget* parent = nullptr);
    // The standard error box for a failed operation (database errors and the like).
    static void Error(const QString& text, QWidget* parent = nullptr);
    // "系统提示" with OK: the text above a table of results (one row per record, e.g.
    // an import's rows with their outcomes), in a window wide enough for the table.
    static void InfoTable(const QString& text, const QStringList& headers,
                          const QList<QStringList>& rows, QWidget* parent = nullptr);

    // Replaces every box by the handler (tests); an empty handler restores the boxes.
    using Handler = std::function<PromptAnswer(const PromptCall&)>;
    static void SetHandler(Handler handler);

private:
    static PromptAnswer Show(PromptKind kind, const QString& title, const QString& text,
                             QWidget* parent, const QString& detail = QString());
    static void ShowTable(const PromptCall& call, QWidget* parent);
};

}  // namespace jxc
