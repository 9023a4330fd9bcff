/*
 * Shows the list of account sets and carries out adding, changing, deleting, backing up and
 * restoring them through the routines of ztgl_logic. The list window passes the code of the
 * current row to a dialog in its sn field and then shows the dialog modally. Each dialog fills
 * itself from that code in Activate() and closes with accept() only when its action went through.
 * Refusals and DbError are both turned into messages by carriedOut(). The dialogs are created once
 * and reused, so nothing typed earlier may be relied on.
 */
#include "ztgl.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "backup.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "file_dialogs.h"
#include "longstep.h"
#include "modal.h"
#include "prompt.h"
#include "ztgl_logic.h"

namespace jxc {

TF_Ztgl* F_Ztgl = nullptr;
TF_Ztgl_Add* F_Ztgl_Add = nullptr;
TF_Ztgl_Modi* F_Ztgl_Modi = nullptr;
TF_Ztgl_BackUp* F_Ztgl_BackUp = nullptr;
TF_Ztgl_Restore* F_Ztgl_Restore = nullptr;

namespace {

// Creates the window on first use and keeps it in the global variable. Later calls return the same
// object with its old field contents, which is why the dialogs refill their fields in Activate().
template <class W>
W* ensure(W*& variable) {
    if (!variable) variable = new W;
    return variable;
}

// Runs an action that returns a refusal; true when it went through.
bool carriedOut(QWidget* owner, const std::function<QString()>& action) {
    try {
        // An action can fail in two ways: a refusal text is shown as information, a DbError as an
        // error. Both give false, so callers need only one test. Other exceptions pass through.
        if (const QString r = action(); !r.isEmpty()) {
            Prompt::Info(r, owner);
            return false;
        }
        return true;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), owner);
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- the list

TF_Ztgl::TF_Ztgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Ztgl"));
    setWindowTitle(QStringLiteral("帐套管理"));
    cxGrid1 = new DataGrid;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The grid shows the shared model of the named query QueryXtzt, the same query that
    // OpenAccountSetList() opens, so reopen() needs no new call to setModel.
    cxGrid1->setModel(F_DataModule->NamedQuery(QStringLiteral("QueryXtzt")));
    cxGrid1->addColumn(QStringLiteral("zt_sn"), QStringLiteral("编号"), 80);
    cxGrid1->addColumn(QStringLiteral("zt_name"), QStringLiteral("帐套名称"), 180);
    cxGrid1->addColumn(QStringLiteral("zt_default"), QStringLiteral("默认帐套"), 70,
                       ColumnKind::Integer());
    cxGrid1->addColumn(QStringLiteral("zt_forbid"), QStringLiteral("是否禁用"), 70,
                       ColumnKind::Integer());
    cxGrid1->addColumn(QStringLiteral("zt_note"), QStringLiteral("备注"), 200);
    cxGrid1->setFooter(QStringLiteral("zt_sn"), FooterItem::Caption(QStringLiteral("合计:")));
    cxGrid1->setFooter(QStringLiteral("zt_name"), FooterItem::Count());

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton* add = button("btnAdd", QStringLiteral("增加"));
    QPushButton* modi = button("btnModi", QStringLiteral("修改"));
    QPushButton* files = button("btnBackup", QStringLiteral("备份恢复"));
    auto* menu = new QMenu(files);
    menu->setObjectName(QStringLiteral("pmBackup"));
    QAction* backupItem = menu->addAction(QStringLiteral("备份帐套数据到文件(&Y)"));
    backupItem->setObjectName(QStringLiteral("mnuBackup"));
    QAction* restoreItem = menu->addAction(QStringLiteral("从帐套备份文件恢复数据(&Z)"));
    restoreItem->setObjectName(QStringLiteral("mnuRestore"));
    files->setMenu(menu);
    QPushButton* del = button("btnDel", QStringLiteral("删除"));
    QPushButton* quit = button("btnExit", QStringLiteral("退出"));
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {add, modi, files, del}) bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(quit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(cxGrid1, 1);
    resize(680, 380);

    connect(add, &QPushButton::clicked, this, &TF_Ztgl::add);
    connect(modi, &QPushButton::clicked, this, &TF_Ztgl::modify);
    connect(cxGrid1, &DataGrid::rowActivated, this, &TF_Ztgl::modify);
    connect(backupItem, &QAction::triggered, this, &TF_Ztgl::backUp);
    connect(restoreItem, &QAction::triggered, this, &TF_Ztgl::restore);
    connect(del, &QPushButton::clicked, this, &TF_Ztgl::remove);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Callers treat an empty code as "nothing selected" and return without a message.
QString TF_Ztgl::currentSn() const {
    const int row = cxGrid1->currentRow();
    return row < 0 ? QString() : ValueText(cxGrid1->value(row, QStringLiteral("zt_sn")));
}

// Reads the list again and returns to the same set by its code, since row numbers can shift after
// an insert or a deletion. If 100003 was current and has just been deleted, locate() fails and the
// first row becomes current.
void TF_Ztgl::reopen() {
    const QString sn = currentSn();
    try {
        OpenAccountSetList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (sn.isEmpty() || !cxGrid1->locate(QStringLiteral("zt_sn"), sn))
        if (cxGrid1->rowCount() > 0) cxGrid1->setCurrentRow(0);
}

void TF_Ztgl::Activate() {
    // The list has its own connection while the window is shown; the open set stays
    // connected (its rights are read from it) and is never deleted or restored here.
    try {
        // The connection must exist before reopen(), because the list query runs on it. When
        // connecting fails, the window stays open but the list is not read.
        ConnectZtDatabase();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    reopen();
}

// accept() and reject() of QDialog both lead here, so the list connection is closed whichever of
// them ends the window.
void TF_Ztgl::done(int r) {
    CloseZtDatabase();
    BaseWindow::done(r);
}

void TF_Ztgl::add() {
    // The list is read again even when the dialog was cancelled, which does no harm because
    // reopen() keeps the current row.
    ShowModal(ensure(F_Ztgl_Add));
    reopen();
}

// Reached from the button and from activating a row in the grid. The code must be set before
// ShowModal, because the dialog reads its row from it when it is activated.
void TF_Ztgl::modify() {
    const QString sn = currentSn();
    if (sn.isEmpty()) return;
    ensure(F_Ztgl_Modi)->sn = sn;
    ShowModal(F_Ztgl_Modi);
    reopen();
}

void TF_Ztgl::remove() {
    const QString sn = currentSn();
    if (sn.isEmpty()) return;
    // Asked first, so that nobody has to confirm a deletion that would be refused anyway.
    // DeleteAccountSet() makes the same tests again after the question.
    if (!carriedOut(this, [&] { return DeleteAccountSetRefusal(sn); })) return;
    if (!Prompt::AskDestructive(QStringLiteral("删除帐套后，该帐套所包含的数据也将一起被删除，"
                                               "\r\n\r\n确定要删除所选的帐套信息吗？"),
                                this))
        return;
    // The result is not needed: carriedOut() has shown any message, and the list is reloaded in
    // either case so that it matches the database.
    carriedOut(this, [&] { return DeleteAccountSet(sn); });
    reopen();
}

// No reopen() afterwards, because a backup leaves the rows of the list as they are.
void TF_Ztgl::backUp() {
    const QString sn = currentSn();
    if (sn.isEmpty()) return;
    ensure(F_Ztgl_BackUp)->sn = sn;
    ShowModal(F_Ztgl_BackUp);
}

void TF_Ztgl::restore() {
    const QString sn = currentSn();
    if (sn.isEmpty()) return;
    // The open set is turned away here, before the dialog appears, with a text that names the
    // window to use instead.
    if (!carriedOut(this, [&] { return RestoreAccountSetRefusal(sn); })) return;
    ensure(F_Ztgl_Restore)->sn = sn;
    ShowModal(F_Ztgl_Restore);
}

// ---------------------------------------------------------------- name, note and flags

TF_Ztgl_Edit::TF_Ztgl_Edit(bool modify, QWidget* parent) : BaseWindow(parent), modify_(modify) {
    setObjectName(modify ? QStringLiteral("F_Ztgl_Modi") : QStringLiteral("F_Ztgl_Add"));
    setWindowTitle(modify ? QStringLiteral("修改帐套") : QStringLiteral("建立新帐套"));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    // The same limit of 32 that the logic applies when it cuts the cleaned name and note.
    tname->setMaxLength(32);
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(32);
    rbDefault = new QRadioButton(QStringLiteral("默认帐套"));
    rbDefault->setObjectName(QStringLiteral("rbDefault"));
    rbForbid = new QRadioButton(QStringLiteral("禁用帐套"));
    rbForbid->setObjectName(QStringLiteral("rbForbid"));
    // The group makes the two flags exclude each other. A click can move the mark to the other
    // button but cannot clear it, so the state with neither flag comes only from Activate().
    flags_ = new QButtonGroup(this);
    flags_->addButton(rbDefault);
    flags_->addButton(rbForbid);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("帐套名称：")), 0, 0);
    grid->addWidget(tname, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("帐套备注：")), 1, 0);
    grid->addWidget(tnote, 1, 1);
    auto* flags = new QHBoxLayout;
    flags->addWidget(rbDefault);
    flags->addWidget(rbForbid);
    grid->addLayout(flags, 2, 1);
    QPushButton* ok = layOutDialog(grid, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Ztgl_Edit::save);
}

// Fills the fields anew at each showing. For a new set the row stays at its defaults, giving empty
// texts and no flag; the same happens after the error message when the row cannot be read.
void TF_Ztgl_Edit::Activate() {
    AccountSetRow row;
    if (modify_) {
        try {
            row = AccountSetOf(sn);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    tname->setText(row.name);
    tnote->setText(row.note);
    // Neither flag, one or the other: the group lets go of both for a moment.
    flags_->setExclusive(false);
    rbDefault->setChecked(row.isDefault);
    // The default flag wins: a row with both zt_default and zt_forbid set shows only the default
    // button as checked.
    rbForbid->setChecked(!row.isDefault && row.forbid);
    flags_->setExclusive(true);
    // For the built-in set only the default flag can be changed here. ModifyAccountSet() keeps to
    // the same rule by ignoring the other inputs for that code.
    const bool builtIn = modify_ && sn == kBuiltInAccountSet;
    tname->setEnabled(!builtIn);
    tnote->setEnabled(!builtIn);
    rbForbid->setEnabled(!builtIn);
    tname->setFocus();
}

// After a refusal the dialog stays open with the typed texts, so the entry can be corrected and
// saved again.
void TF_Ztgl_Edit::save() {
    const AccountSetInput input{tname->text(), tnote->text(), rbDefault->isChecked(),
                                rbForbid->isChecked()};
    if (carriedOut(this,
                   [&] { return modify_ ? ModifyAccountSet(sn, input) : CreateAccountSet(input); }))
        accept();
}

// ---------------------------------------------------------------- backup and restore of a set

TF_Ztgl_File::TF_Ztgl_File(bool restore, QWidget* parent) : BaseWindow(parent), restore_(restore) {
    setObjectName(restore ? QStringLiteral("F_Ztgl_Restore") : QStringLiteral("F_Ztgl_BackUp"));
    setWindowTitle(restore ? QStringLiteral("从备份文件恢复帐套数据")
                           : QStringLiteral("帐套数据备份到文件"));
    auto* info = new QGroupBox(QStringLiteral("帐套信息"));
    lname = new QLabel;
    lname->setObjectName(QStringLiteral("lname"));
    lnote = new QLabel;
    lnote->setObjectName(QStringLiteral("lnote"));
    auto* infoLay = new QVBoxLayout(info);
    infoLay->addWidget(lname);
    infoLay->addWidget(lnote);
    tpath = new QLineEdit;
    tpath->setObjectName(QStringLiteral("tpath"));
    tpath->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    // The path field is read-only, so this button is its only source of input. A restore needs an
    // existing file, a backup a folder. An empty choice keeps the path chosen before.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = restore_ ? ChooseOpenFile(this, FileKind::Backup)
                                        : ChooseFolder(this, QStringLiteral("选择备份目录"));
        if (!chosen.isEmpty()) tpath->setText(QDir::toNativeSeparators(chosen));
    });
    pbCopy = new QProgressBar;
    pbCopy->setObjectName(QStringLiteral("pbCopy"));
    pbCopy->setRange(0, 100);
    auto* grid = new QGridLayout;
    grid->addWidget(info, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("备份位置：")), 1, 0);
    grid->addWidget(tpath, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("备份进度：")), 2, 0);
    grid->addWidget(pbCopy, 2, 1, 1, 2);
    QPushButton* ok = layOutDialog(grid, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Ztgl_File::run);
    resize(460, 220);
}

// Clears the path and the progress of the previous use, so a path chosen for one set is not
// carried over to the next.
void TF_Ztgl_File::Activate() {
    AccountSetRow row;
    try {
        row = AccountSetOf(sn);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    lname->setText(row.name);
    lnote->setText(row.note);
    tpath->clear();
    pbCopy->setValue(0);
}

void TF_Ztgl_File::run() {
    pbCopy->setValue(0);
    LongStepActivity activity(pbCopy);  // the copy and the check run on a worker
    const QString path = tpath->text().trimmed();
    // Receives the path that was written: the backup file after a backup, the safety copy after a
    // restore.
    QString done;
    if (!restore_) {
        if (!carriedOut(this, [&] {
                return BackupAccountSet(sn, path, QDateTime::currentDateTime(), &done);
            }))
            return;
        pbCopy->setValue(100);
        Prompt::InfoDetail(QStringLiteral("备份完成！"), QDir::toNativeSeparators(done), this);
        accept();
        return;
    }
    // Both tests run before the question, so the warning about overwriting appears only for a set
    // and a file that have passed them. RestoreAccountSet() repeats them, since time passes while
    // the question is open.
    if (!carriedOut(this, [&] {
            if (const QString r = RestoreAccountSetRefusal(sn); !r.isEmpty()) return r;
            return CheckRestoreFile(path);
        }))
        return;
    if (!Prompt::AskDestructive(QStringLiteral("恢复数据将覆盖当前帐套的全部数据，确定要恢复吗？"),
                                this))
        return;
    if (!carriedOut(
            this, [&] { return RestoreAccountSet(sn, path, QDateTime::currentDateTime(), &done); }))
        return;
    pbCopy->setValue(100);
    // The path is empty when the set had no file before the restore; the message then has no
    // detail line.
    Prompt::InfoDetail(
        QStringLiteral("恢复完成！"),
        done.isEmpty() ? QString()
                       : QStringLiteral("恢复前的数据已备份到：") + QDir::toNativeSeparators(done),
        this);
    accept();
}

}  // namespace jxc
