/*
 * Runs the branch data export dialog: it shows the branch and its last export date, takes a period
 * and a folder, and hands them to ExportBranchData, which checks, builds and writes the workbook.
 * Activate loads the branch first, because both buttons depend on a jxc_fd row existing.
 * btnOkClick turns the three result kinds into messages and closes the window only on Done.
 * Progress comes back through a callback that moves the bar while the export runs.
 */
#include "fdexport.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "bill_window_support.h"
#include "datamodule.h"
#include "dberror.h"
#include "fdsz_logic.h"
#include "file_dialogs.h"
#include "prompt.h"

namespace jxc {

TF_FdExport* F_FdExport = nullptr;

namespace {

// A function stored in folderDoor answers in place of the real dialog. An empty result means
// cancelled, and the browse handler then leaves tpath as it was.
QString chooseFolder(QWidget* parent, const QString& start) {
    if (TF_FdExport::folderDoor) return TF_FdExport::folderDoor(parent, start);
    return ChooseFolder(parent, QStringLiteral("选择导出路径"), start);
}

}  // namespace

TF_FdExport::TF_FdExport(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_FdExport"));
    setWindowTitle(QStringLiteral("数据导出"));
    date1 = bill_window::billDateEdit("date1");
    date2 = bill_window::billDateEdit("date2");
    lLast = new QLabel;
    lLast->setObjectName(QStringLiteral("lLast"));
    tpath = new QLineEdit;
    tpath->setObjectName(QStringLiteral("tpath"));
    btnBrowse = new QPushButton(QStringLiteral("浏览"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);

    auto* grid = new QGridLayout;
    auto* dates = new QHBoxLayout;
    dates->addWidget(date1);
    dates->addWidget(new QLabel(QStringLiteral("至")));
    dates->addWidget(date2);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("导出时间：")), 0, 0);
    grid->addLayout(dates, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("最后一次导出时间为：")), 1, 0);
    grid->addWidget(lLast, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("导出路径：")), 2, 0);
    grid->addWidget(tpath, 2, 1);
    grid->addWidget(btnBrowse, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("导出进度：")), 3, 0);
    grid->addWidget(ProgressBar1, 3, 1, 1, 2);
    btnOk = layOutDialog(grid, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                         QStringLiteral("退出(Esc)"));
    connect(btnOk, &QPushButton::clicked, this, &TF_FdExport::btnOkClick);
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = chooseFolder(this, tpath->text().trimmed());
        if (!folder.isEmpty()) tpath->setText(QDir::toNativeSeparators(folder));
    });
    resize(520, 200);
}

void TF_FdExport::Activate() {
    const BranchInfo b = LoadBranch();
    btnOk->setEnabled(b.exists);
    btnBrowse->setEnabled(b.exists);
    // Without a branch row the method stops here, so the dates, the path and the last export date
    // are not refreshed, and the disabled buttons cannot start an export.
    if (!b.exists) {
        setWindowTitle(QStringLiteral("数据导出"));
        Prompt::Info(QStringLiteral("分店信息不存在，不能导出！"), this);
        return;
    }
    lLast->setText(b.lastExport);
    setWindowTitle(QStringLiteral("数据导出(分店编号:") + b.code + QStringLiteral("分店名称:") +
                   b.name + QStringLiteral(")"));
    date1->setDate(QDate::currentDate());
    date2->setDate(QDate::currentDate());
    tpath->setText(QDir::toNativeSeparators(ProgramDir()));
    ProgressBar1->setValue(0);
}

void TF_FdExport::btnOkClick() {
    if (tpath->text().trimmed().isEmpty()) {
        Prompt::Info(QStringLiteral("导出路径不能为空，请重新输入！"), this);
        return;
    }
    ProgressBar1->setValue(0);
    BranchExportResult r;
    try {
        // The bar steps through 20, 35, 70 and 95 as sheets 1 to 4 are filled, and reaches 100
        // only after the file is written and the export date stored.
        r = ExportBranchData(
            {tpath->text(), date1->date(), date2->date(), QDateTime::currentDateTime()},
            [this](int p) { ProgressBar1->setValue(p); });
    } catch (const DbError& e) {
        r = {BranchExportResult::Failed, e.message(), {}};
    }
    switch (r.kind) {
        case BranchExportResult::Done:
            // A finished export has just stored a new fd_dcrq, so the label is read back from the
            // table.
            lLast->setText(LoadBranch().lastExport);
            Prompt::Info(QStringLiteral("备份完成！"), this);
            accept();
            return;
        case BranchExportResult::Refused:
            ProgressBar1->setValue(0);
            Prompt::Info(r.message, this);
            return;
        case BranchExportResult::Failed:
            // A failed write can leave the bar at 95, so it returns to zero before the error is
            // shown.
            ProgressBar1->setValue(0);
            Prompt::Error(r.message, this);
            return;
    }
}

}  // namespace jxc
