/*
 * Lets the user pick a remark and hands its text to the writer that the calling bill window
 * registered under its tag. The picker shows two grids bound to the named queries Q_Djbz and
 * Q_DjbzLs, which Activate() fills and done() empties again. Adding and modifying go through one
 * small dialog whose mode and current remark are set by the picker before it is shown, and the
 * database work is left to SaveRemark and DeleteRemark. After an accepted change both queries are
 * reopened, so the grids follow the table.
 */
#include "djbz.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "djbz_logic.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Djbz* F_Djbz = nullptr;
TF_Djbz_Add* F_Djbz_Add = nullptr;

namespace {
// The map is a static inside the function, so it is built on first use and a registration made
// during program start-up finds it ready.
QHash<QString, NoteBoxWriter>& writers() {
    static QHash<QString, NoteBoxWriter> w;
    return w;
}
// The button is made without a parent; it gets one when its layout becomes part of the window's
// layout.
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
}  // namespace

void RegisterNoteBox(const QString& callerTag, NoteBoxWriter writer) {
    // A second registration under the same tag replaces the first, so one writer is held per tag.
    writers()[callerTag] = std::move(writer);
}

TF_Djbz_Add::TF_Djbz_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Djbz_Add"));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(32);
    // The class shuts out the ASCII range from ! to / as well as ? and @. Typing "A-1" stops at
    // the hyphen, which lies inside that range, while "A:1" passes because the colon comes after
    // the slash.
    tname->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tname));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("内容："), tname);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    resize(380, 110);
    connect(save, &QPushButton::clicked, this, &TF_Djbz_Add::saveValue);
}

// Reads btnFlag, currentSn and currentText as the picker left them, so they must be set before the
// dialog is shown. A flag other than "1" counts as modify.
void TF_Djbz_Add::Activate() {
    if (btnFlag == QLatin1String("1")) {
        setWindowTitle(QStringLiteral("增加常用备注信息"));
        tname->clear();
    } else {
        setWindowTitle(QStringLiteral("修改常用备注信息"));
        tname->setText(currentText);
    }
    tname->setFocus();
}

// The mode is passed on through the code: an empty one makes SaveRemark insert, a filled one makes
// it update. currentSn can still hold the remark of an earlier modify, so the flag decides and not
// whether currentSn is empty.
void TF_Djbz_Add::saveValue() {
    const QString r =
        SaveRemark(btnFlag == QLatin1String("1") ? QString() : currentSn, tname->text());
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        // A refusal leaves the dialog open with the typed text, and since accept() is not reached
        // the picker does not reopen its lists.
        return;
    }
    accept();
}

TF_Djbz::TF_Djbz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Djbz"));
    setWindowTitle(QStringLiteral("单据备注信息设置"));
    tabs_ = new QTabWidget;
    grid1_ = new DataGrid;
    grid1_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_Djbz"))->clear();
    // The grid is bound here once; reopen() only runs the query of the same name again and does
    // not rebind, so the name must be the same in both places.
    grid1_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Djbz")));
    grid1_->addColumn(QStringLiteral("dj_sn"), QStringLiteral("编号"), 80);
    grid1_->addColumn(QStringLiteral("dj_name"), QStringLiteral("内容"), 300);
    grid2_ = new DataGrid;
    grid2_->setObjectName(QStringLiteral("cxGrid2"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_DjbzLs"))->clear();
    grid2_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_DjbzLs")));
    grid2_->addColumn(QStringLiteral("j_note"), QStringLiteral("内容"), 380);
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("cxTab1"));
    (new QVBoxLayout(page1))->addWidget(grid1_);
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("cxTab2"));
    (new QVBoxLayout(page2))->addWidget(grid2_);
    tabs_->addTab(page1, QStringLiteral("单据常用备注信息"));
    tabs_->addTab(page2, QStringLiteral("单据备注录入历史"));

    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("新增"));
    QPushButton* modi = button(buttons, "btnModi", QStringLiteral("修改"));
    QPushButton* dele = button(buttons, "btnDele", QStringLiteral("删除"));
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    lay->addLayout(buttons);
    resize(520, 400);

    connect(ok, &QPushButton::clicked, this, &TF_Djbz::btnOKClick);
    connect(add, &QPushButton::clicked, this, &TF_Djbz::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_Djbz::btnModiClick);
    connect(dele, &QPushButton::clicked, this, &TF_Djbz::btnDeleClick);
    connect(cancel, &QPushButton::clicked, this, &TF_Djbz::btnCancelClick);
    // Activating a phrase row does the same as the OK button; the signal's row number is dropped
    // because btnOKClick reads the current row itself.
    connect(grid1_, &DataGrid::rowActivated, this, &TF_Djbz::btnOKClick);
}

// Fills both grids from the database. The rows are replaced, so a caller that wants to keep its
// place has to locate the row again, as btnModiClick does.
void TF_Djbz::reopen() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Djbz"), kDjbzListSql);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_DjbzLs"), kDjbzHistorySql);
}

void TF_Djbz::Activate() {
    tabs_->setCurrentIndex(0);
    reopen();
}

// Qt sends both accept() and reject() through here, so the two models are emptied however the
// dialog ends. Whatever is needed from the grids must be read before that, and the next Activate()
// fills them again.
void TF_Djbz::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Djbz"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_DjbzLs"))->clear();
    BaseWindow::done(r);
}

// Takes the text from the grid of the visible tab: dj_name of a stock phrase on the first, j_note
// of an earlier note on the second. Without a current row the text stays empty and is passed on
// like that.
void TF_Djbz::btnOKClick() {
    QString text;
    if (tabs_->currentIndex() == 0) {
        const int row = grid1_->currentRow();
        if (row >= 0) text = grid1_->value(row, QStringLiteral("dj_name")).toString();
    } else {
        const int row = grid2_->currentRow();
        if (row >= 0) text = grid2_->value(row, QStringLiteral("j_note")).toString();
    }
    // Both tests are needed: the tag must be one of the known bill windows, and a writer must have
    // been registered for it. Calling the empty function that value() returns for a missing key
    // would throw.
    if (IsRemarkCaller(callerTag) && writers().contains(callerTag))
        writers().value(callerTag)(text);
    // Comes last, because accept() leads to done(), which clears the grids just read.
    accept();
}

void TF_Djbz::btnAddClick() {
    // One dialog serves both add and modify; whichever is used first creates it, and it is kept
    // for later.
    if (!F_Djbz_Add) F_Djbz_Add = new TF_Djbz_Add();
    F_Djbz_Add->btnFlag = QStringLiteral("1");
    if (ShowModal(F_Djbz_Add) == QDialog::Accepted) reopen();
}

void TF_Djbz::btnModiClick() {
    const int row = grid1_->currentRow();
    if (row < 0) return;
    if (!F_Djbz_Add) F_Djbz_Add = new TF_Djbz_Add();
    F_Djbz_Add->btnFlag = QStringLiteral("2");
    // The dialog gets code and text as copies, so it does not depend on the grid while it is open.
    F_Djbz_Add->currentSn = grid1_->value(row, QStringLiteral("dj_sn")).toString();
    F_Djbz_Add->currentText = grid1_->value(row, QStringLiteral("dj_name")).toString();
    if (ShowModal(F_Djbz_Add) == QDialog::Accepted) {
        const QString sn = F_Djbz_Add->currentSn;
        reopen();
        // Reopening loses the position, so the changed remark is found again by its code, which an
        // update leaves alone, and not by its text, which may be new.
        grid1_->locate(QStringLiteral("dj_sn"), sn);
    }
}

// Does nothing without a current row, and asks before deleting. The code is read from the grid
// before reopen() replaces the rows.
void TF_Djbz::btnDeleClick() {
    const int row = grid1_->currentRow();
    if (row < 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前备注信息吗！"), this)) return;
    DeleteRemark(grid1_->value(row, QStringLiteral("dj_sn")).toString());
    reopen();
}

void TF_Djbz::btnCancelClick() {
    reject();
}

}  // namespace jxc
