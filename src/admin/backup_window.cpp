/*
 * Builds the two backup windows and connects their buttons to the routines of backup_logic.h.
 * Shared helpers make the path row, the progress bar and the help panel, and reportBackup runs a
 * backup and shows its outcome. Activate resets the fields before it loads the stored settings. In
 * TF_Backup the page in front decides whether the OK button backs up or restores.
 */
#include "backup_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "backup_logic.h"
#include "dberror.h"
#include "file_dialogs.h"
#include "longstep.h"
#include "panel_over.h"
#include "prompt.h"

namespace jxc {

TF_Backup* F_Backup = nullptr;
TF_Backup2* F_Backup2 = nullptr;

namespace {

// Fills columns 0 to 2 of the row with caption, field and browse button, and returns the field so
// that the window can read it later. The chooser is passed as a function because the same row
// serves a folder in one place and a file in another.
QLineEdit* pathRow(QGridLayout* grid, int row, const QString& caption, const char* name,
                   const char* browseName, std::function<QString(QWidget*)> choose,
                   QWidget* owner) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    // Longer than kBackupPathMax, so a typed folder of 201 to 255 characters stays whole and is
    // refused with a message instead of being cut to a different path.
    edit->setMaxLength(255);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QLatin1String(browseName));
    // edit and choose are captured by value because the click comes long after this function has
    // returned. With owner as context the connection ends together with the window.
    QObject::connect(browse, &QPushButton::clicked, owner, [edit, choose, owner] {
        const QString chosen = choose(owner);
        // An empty answer keeps the path already in the field.
        if (!chosen.isEmpty()) edit->setText(QDir::toNativeSeparators(chosen));
    });
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

QString chooseFolder(QWidget* owner) {
    return ChooseFolder(owner, QStringLiteral("选择备份目录"));
}

QProgressBar* progressRow(QGridLayout* grid, int row, const QString& caption, const char* name) {
    auto* bar = new QProgressBar;
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    grid->addWidget(new QLabel(caption), row, 0);
    // Spans two columns, so the bar ends level with the browse button of the path row.
    grid->addWidget(bar, row, 1, 1, 2);
    return bar;
}

// The explanation of the timed backup, hidden until its picture button is pressed.
QFrame* helpPanel(QWidget* owner, QPushButton** opener) {
    // A child of the window but in none of its layouts, so showing it moves nothing. The button
    // that opens it goes back through opener without a parent, and the caller must place it in a
    // layout.
    auto* panel = new QFrame(owner);
    panel->setObjectName(QStringLiteral("pnlHelp"));
    panel->setFrameShape(QFrame::Box);
    auto* text = new QLabel(QStringLiteral(
        "说明：\n自动备份的间隔按本程序打开后运行的时间计算：例如设置为1小时，则程序每运行满1小时"
        "备份一次；每次重新打开程序后，重新从零开始计时。"));
    text->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("关闭(Esc)"));
    close->setObjectName(QStringLiteral("btnHelpClose"));
    auto* lay = new QVBoxLayout(panel);
    lay->addWidget(text);
    lay->addWidget(close, 0, Qt::AlignRight);
    panel->hide();
    QObject::connect(close, &QPushButton::clicked, panel, &QWidget::hide);
    *opener = new QPushButton(QStringLiteral("？"));
    (*opener)->setObjectName(QStringLiteral("imgHelp"));
    (*opener)->setToolTip(QStringLiteral("说明"));
    QObject::connect(*opener, &QPushButton::clicked, panel, [panel] {
        panel->show();
        // Siblings created later would otherwise be drawn over the panel.
        panel->raise();
    });
    // Over the window, hanging from its button: the window keeps its size while it shows.
    // Esc hides it while it is shown and closes the window otherwise.
    (new PanelOver(panel, owner, PanelSide::Below, *opener))->setExitButton(close);
    return panel;
}

// Runs a backup routine and says how it went; the bar is full only after the copy.
void reportBackup(QWidget* owner, QProgressBar* bar, const std::function<BackupOutcome()>& run) {
    // Starts from 0 each time, so a refusal or an error does not leave the full bar of an earlier
    // backup standing.
    bar->setValue(0);
    try {
        // Declared outside the inner block because the result is needed after it. The block ends
        // the activity before a message opens, so the time the user takes to read it is not part
        // of the long step.
        BackupOutcome r;
        {
            LongStepActivity activity(bar);
            r = run();
        }
        if (!r.refusal.isEmpty()) {
            Prompt::Info(r.refusal, owner);
            return;
        }
        bar->setValue(100);
        Prompt::InfoDetail(QStringLiteral("备份完成！"), QDir::toNativeSeparators(r.file), owner);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), owner);
    }
}

}  // namespace

TF_Backup::TF_Backup(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Backup"));
    setWindowTitle(QStringLiteral("备份/恢复数据库"));
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));

    auto* backupPage = new QWidget;
    backupPage->setObjectName(QStringLiteral("tsBackup"));
    auto* g1 = new QGridLayout(backupPage);
    tpath = pathRow(g1, 0, QStringLiteral("备份路径："), "tpath", "btnBrowse", chooseFolder, this);
    cbAuto = new QCheckBox(QStringLiteral("自动备份"));
    cbAuto->setObjectName(QStringLiteral("cbAuto"));
    seHours = new QSpinBox;
    seHours->setObjectName(QStringLiteral("seHours"));
    // The same limits that SaveBackupSettingsAndBackUp applies to the hours.
    seHours->setRange(1, 24);
    auto* every = new QHBoxLayout;
    every->addWidget(cbAuto);
    every->addWidget(new QLabel(QStringLiteral("每隔")));
    every->addWidget(seHours);
    every->addWidget(new QLabel(QStringLiteral("小时备份一次")));
    every->addStretch();
    g1->addLayout(every, 1, 0, 1, 3);
    cbExit = new QCheckBox(QStringLiteral("系统退出时自动备份"));
    cbExit->setObjectName(QStringLiteral("cbExit"));
    g1->addWidget(cbExit, 2, 0, 1, 3);
    pbBackup = progressRow(g1, 3, QStringLiteral("备份进度："), "pbBackup");
    // Filled in by helpPanel, so it can be added to the grid only after that call.
    QPushButton* helpOpener = nullptr;
    pnlHelp = helpPanel(this, &helpOpener);
    g1->addWidget(helpOpener, 4, 2);
    // The hours can be edited only while the timed backup is ticked.
    connect(cbAuto, &QCheckBox::toggled, seHours, &QWidget::setEnabled);

    auto* restorePage = new QWidget;
    restorePage->setObjectName(QStringLiteral("tsRestore"));
    auto* g2 = new QGridLayout(restorePage);
    tfile = pathRow(
        g2, 0, QStringLiteral("恢复文件："), "tfile", "btnBrowseFile",
        [](QWidget* owner) { return ChooseOpenFile(owner, FileKind::Backup); }, this);
    pbRestore = progressRow(g2, 1, QStringLiteral("恢复进度："), "pbRestore");
    g2->setRowStretch(2, 1);

    // The order of the two pages matters: btnOKClick takes index 0 as backup, and the handler
    // below takes index 1 as restore.
    pages->addTab(backupPage, QStringLiteral("备份数据"));
    pages->addTab(restorePage, QStringLiteral("恢复数据"));
    connect(pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Each visit to the restore page starts without a file, so one chosen earlier has to be
        // chosen again before it can overwrite the set.
        if (page == 1) {
            tfile->clear();
            pbRestore->setValue(0);
        }
    });

    auto* lay = new QVBoxLayout;
    lay->addWidget(pages);
    QPushButton* ok = layOutDialog(lay, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Backup::btnOKClick);
    resize(520, 300);
}

// The defaults go in first, so a missing settings row or a failed read shows an empty form rather
// than the values of the last visit.
void TF_Backup::Activate() {
    pages->setCurrentIndex(0);
    pnlHelp->hide();
    tpath->clear();
    cbAuto->setChecked(false);
    cbExit->setChecked(false);
    seHours->setValue(1);
    // Set by hand because toggled is not emitted when the box was already unticked, as it is the
    // first time the window is shown; the spin box would then stay enabled.
    seHours->setEnabled(false);
    pbBackup->setValue(0);
    try {
        if (const BackupSettings s = LoadBackupSettings(); s.stored) {
            tpath->setText(s.path);
            cbAuto->setChecked(s.autoOn);
            cbExit->setChecked(s.exitOn);
            seHours->setValue(s.hours);
            seHours->setEnabled(s.autoOn);
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Backup::btnOKClick() {
    if (pages->currentIndex() == 0)
        backUp();
    else
        restore();
}

void TF_Backup::backUp() {
    reportBackup(this, pbBackup, [this] {
        // The values fill BackupSettings by position: autoOn, hours, path, exitOn. Reordering that
        // struct means reordering this list. stored keeps its default, which the saving routine
        // does not read.
        return SaveBackupSettingsAndBackUp(
            {cbAuto->isChecked(), seHours->value(), tpath->text(), cbExit->isChecked()});
    });
}

void TF_Backup::restore() {
    pbRestore->setValue(0);
    LongStepActivity activity(pbRestore);
    const QString file = tfile->text().trimmed();
    try {
        // Checked before the question, so nobody is asked to confirm a restore that would be
        // refused anyway.
        if (const QString r = CheckRestoreOfOpenSet(file); !r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
        if (!Prompt::AskDestructive(
                QStringLiteral("恢复数据将覆盖当前帐套的全部数据，确定要恢复吗？"), this))
            return;
        // The checks run again inside; a refusal at this point arrives as a DbError and is shown
        // by the handler below.
        const QString safety = RestoreOpenSet(file);
        // Reached only when the restore succeeded; after an error the bar stays at 0.
        pbRestore->setValue(100);
        Prompt::InfoDetail(
            QStringLiteral("恢复完成！"),
            QStringLiteral("恢复前的数据已备份到：") + QDir::toNativeSeparators(safety), this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// The smaller window, with the folder and the on-exit choice but neither the timed backup nor a
// restore page.
TF_Backup2::TF_Backup2(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Backup2"));
    setWindowTitle(QStringLiteral("备份当前数据库"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBackup"));
    auto* g = new QGridLayout(page);
    tpath = pathRow(g, 0, QStringLiteral("备份路径："), "tpath", "btnBrowse", chooseFolder, this);
    cbExit = new QCheckBox(QStringLiteral("系统退出时自动备份"));
    cbExit->setObjectName(QStringLiteral("cbExit"));
    g->addWidget(cbExit, 1, 0, 1, 3);
    pbBackup = progressRow(g, 2, QStringLiteral("备份进度："), "pbBackup");
    QPushButton* helpOpener = nullptr;
    pnlHelp = helpPanel(this, &helpOpener);
    g->addWidget(helpOpener, 3, 2);
    auto* tabs = new QTabWidget;
    tabs->addTab(page, QStringLiteral("备份数据"));
    auto* lay = new QVBoxLayout;
    lay->addWidget(tabs);
    QPushButton* ok = layOutDialog(lay, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Backup2::btnOKClick);
    resize(480, 240);
}

void TF_Backup2::Activate() {
    pnlHelp->hide();
    tpath->clear();
    cbExit->setChecked(false);
    pbBackup->setValue(0);
    try {
        // Only the two values shown here are taken; the timed backup's switch and hours are left
        // aside.
        if (const BackupSettings s = LoadBackupSettings(); s.stored) {
            tpath->setText(s.path);
            cbExit->setChecked(s.exitOn);
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Backup2::btnOKClick() {
    // Calls the routine that reads the stored switch and hours back before saving, since this
    // window has no fields to supply them.
    reportBackup(this, pbBackup,
                 [this] { return SaveBackupFolderAndBackUp(tpath->text(), cbExit->isChecked()); });
}

}  // namespace jxc
