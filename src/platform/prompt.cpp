/*
 * Shows message boxes and a result table modally and turns the button clicked into a PromptAnswer.
 * The short public methods pick a kind and a title and pass through Show, or through ShowTable for
 * tables. Both first look at one handler shared by the whole program: when it is set, it receives
 * the call as a PromptCall and no window is built. Both windows live on the stack and are gone
 * when the method returns.
 */
#include "prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "modal.h"

namespace jxc {

namespace {
// A function-local static is built on first use, so a handler can be set from code that runs
// before this file's other statics exist.
Prompt::Handler& handlerSlot() {
    static Prompt::Handler h;
    return h;
}
}  // namespace

void Prompt::SetHandler(Handler handler) {
    handlerSlot() = std::move(handler);
}

PromptAnswer Prompt::Show(PromptKind kind, const QString& title, const QString& text,
                          QWidget* parent, const QString& detail) {
    // An empty std::function tests false, which is how an empty handler brings the boxes back. The
    // handler's answer is returned as it is, without a check that it fits the kind.
    if (handlerSlot()) return handlerSlot()(PromptCall{kind, title, text, {}, {}, detail});

    QMessageBox box(kind == PromptKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("promptBox"));
    if (!detail.isEmpty()) box.setInformativeText(detail);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    // Each kind fills in only the buttons it has. The pointers left null tell the code after the
    // box which kind it was.
    switch (kind) {
        case PromptKind::Info:
        case PromptKind::Error:
            ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(ok);
            break;
        case PromptKind::YesNo:
        case PromptKind::YesNoDestructive:
            yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            // Enter presses the default button and Esc the escape button. No is the escape button
            // for both kinds, so Esc never answers Yes.
            box.setDefaultButton(kind == PromptKind::YesNoDestructive ? no : yes);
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
    // ShowModal has to return before clickedButton is read, since the answer exists only once the
    // box is closed.
    ShowModal(&box);
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes) return PromptAnswer::Yes;
    if (clicked && clicked == no) return PromptAnswer::No;
    // Reached when neither Yes nor No was clicked. A box with a Cancel button then counts as
    // cancelled and a box with only OK as acknowledged; a plain Yes/No box falls through to No,
    // the answer that changes nothing.
    if (cancel) return PromptAnswer::Cancel;
    if (ok) return PromptAnswer::Ok;
    return PromptAnswer::No;
}

void Prompt::ShowTable(const PromptCall& call, QWidget* parent) {
    if (handlerSlot()) {
        // The handler's answer is dropped, since a table has only OK.
        handlerSlot()(call);
        return;
    }
    QDialog dialog(parent ? parent : QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("promptTable"));
    dialog.setWindowTitle(call.title);
    // Blank lines between the counts would only make the window tall.
    QString shown = call.text;
    // Only the CR LF pair doubled is shortened; blank lines made of bare line feeds stay.
    shown.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\n"));
    auto* label = new QLabel(shown, &dialog);
    label->setObjectName(QStringLiteral("lblText"));
    label->setWordWrap(true);
    auto* table = new QTableWidget(int(call.rows.size()), int(call.headers.size()), &dialog);
    table->setObjectName(QStringLiteral("gridResults"));
    table->setHorizontalHeaderLabels(call.headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // The headings set the number of columns. A row shorter than them gets empty cells, because
    // value(c) returns an empty string past the end, and cells beyond the headings are not shown.
    for (int r = 0; r < call.rows.size(); ++r)
        for (int c = 0; c < call.headers.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(call.rows[r].value(c)));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    // The stretch of 1 gives the table the height left over when the window grows; the label and
    // the button row have none.
    layout->addWidget(table, 1);
    layout->addWidget(buttons);

    // Wide enough for every column (the reasons are the longest), within the screen.
    int width = table->verticalHeader()->width() + 2 * table->frameWidth() + 24;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    // Uses the same section height that was set for the rows above, so the estimate follows the
    // table's font.
    const int rowsHeight = table->horizontalHeader()->height() +
                           table->verticalHeader()->defaultSectionSize() * int(call.rows.size());
    int height = label->sizeHint().height() + rowsHeight + buttons->sizeHint().height() + 60;
    const QScreen* screen = dialog.screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // On the fallback screen of 1024 by 768 the window ends up 480 to 984 wide and 240 to 576
    // high. A longer table scrolls inside it.
    width = qBound(480, width, avail.width() - 40);
    height = qBound(240, height, avail.height() * 3 / 4);
    dialog.resize(width, height);
    ShowModal(&dialog);
}

void Prompt::Info(const QString& text, QWidget* parent) {
    Show(PromptKind::Info, kInfoTitle, text, parent);
}

void Prompt::InfoDetail(const QString& text, const QString& detail, QWidget* parent) {
    Show(PromptKind::Info, kInfoTitle, text, parent, detail);
}

// Any answer other than Yes, including one from a handler, counts as a refusal.
bool Prompt::Ask(const QString& text, QWidget* parent) {
    return Show(PromptKind::YesNo, kQuestionTitle, text, parent) == PromptAnswer::Yes;
}

bool Prompt::AskDestructive(const QString& text, QWidget* parent) {
    return Show(PromptKind::YesNoDestructive, kQuestionTitle, text, parent) == PromptAnswer::Yes;
}

PromptAnswer Prompt::AskYesNoCancel(const QString& text, QWidget* parent) {
    return Show(PromptKind::YesNoCancel, kQuestionTitle, text, parent);
}

void Prompt::Error(const QString& text, QWidget* parent) {
    Show(PromptKind::Error, kInfoTitle, text, parent);
}

void Prompt::InfoTable(const QString& text, const QStringList& headers,
                       const QList<QStringList>& rows, QWidget* parent) {
    ShowTable(PromptCall{PromptKind::Info, kInfoTitle, text, headers, rows}, parent);
}

}  // namespace jxc
