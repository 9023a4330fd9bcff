/*
 * Lets an administrator pick a year, confirm, and have SettleYear do the work, while the code here
 * only shows the outcome. The grid is bound once, in the constructor, to the named query Q_Nzjs;
 * Activate and each settlement attempt refill that query through reopen, and done clears it when
 * the window closes. SettleYear answers in two ways, with a refusal text or with a DbError, and in
 * both cases the list is loaded again before the user is told.
 */
#include "nzjs.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "longstep.h"
#include "nzjs_logic.h"
#include "prompt.h"

namespace jxc {

TF_Nzjs* F_Nzjs = nullptr;

TF_Nzjs::TF_Nzjs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Nzjs"));
    setWindowTitle(QStringLiteral("年终结算"));
    auto* advice = new QLabel(QStringLiteral(
        "注意：进行年终结算前必须先备份数据库！年终结算将把所选年度的营业数据合并为一条汇总记录，"
        "并删除该年度的营业数据，结算后将不能再查询该年度的明细，但可以加快系统的运行速度。"));
    advice->setWordWrap(true);
    auto* wait = new QLabel(QStringLiteral("提示：结算时需要较长时间，请耐心等待。"));
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    seYear = new QSpinBox;
    seYear->setObjectName(QStringLiteral("seYear"));
    lPeriod = new QLabel;
    lPeriod->setObjectName(QStringLiteral("lPeriod"));
    // valueChanged fires only when the number really changes, so Activate also sets the label
    // itself for the case where the box already holds the current year.
    connect(seYear, &QSpinBox::valueChanged, this,
            [this](int year) { lPeriod->setText(SettlementPeriodText(year)); });
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("结算年份：")));
    yearRow->addWidget(seYear);
    yearRow->addSpacing(20);
    yearRow->addWidget(new QLabel(QStringLiteral("结算时间：")));
    yearRow->addWidget(lPeriod);
    yearRow->addStretch();

    cxGrid1 = new DataGrid;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Nzjs")));
    const ColumnKind qty = ColumnKind::Quantity();
    const ColumnKind money = ColumnKind::Money();
    const ColumnKind count = ColumnKind::Integer();
    // The fields cgsl, cgje, xssl and xsje are aliases that OpenNzjsList computes, not columns of
    // jxc_nj. A field renamed in that select must be renamed here as well.
    const struct {
        const char* field;
        const char* caption;
        ColumnKind kind;
    } columns[] = {
        {"nj_year", "结算年份", ColumnKind::Text()},
        {"nj_jsrq", "结算日期", ColumnKind::Text()},
        {"nj_cgds", "采购单数", count},
        {"nj_cgthds", "采购退货单数", count},
        {"cgsl", "总计采购数量", qty},
        {"cgje", "总计采购金额", money},
        {"nj_xsds", "销售单数", count},
        {"nj_xsthds", "销售退货单数", count},
        {"xssl", "总计销售数量", qty},
        {"xsje", "总计销售金额", money},
        {"nj_dbds", "调拨单数", count},
        {"nj_dbsl", "调拨数量", qty},
        {"nj_bsds", "报损单数", count},
        {"nj_byds", "报溢单数", count},
        {"nj_bssl", "报损数量", qty},
        {"nj_bsje", "报损金额", money},
        {"nj_bysl", "报溢数量", qty},
        {"nj_byje", "报溢金额", money},
    };
    for (const auto& c : columns)
        cxGrid1->addColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), -1, c.kind);

    auto* ok = new QPushButton(QStringLiteral("确定(F5)"));
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* exportButton = new QPushButton(QStringLiteral("导出(F3)"));
    exportButton->setObjectName(QStringLiteral("btnExport"));
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"));
    quit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exportButton);
    buttons->addWidget(quit);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(advice);
    lay->addWidget(wait);
    lay->addWidget(pbProgress);
    lay->addLayout(yearRow);
    lay->addWidget(cxGrid1, 1);
    lay->addLayout(buttons);
    resize(900, 420);

    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, &TF_Nzjs::btnOKClick);
    connect(exportButton, &QPushButton::clicked, this, &TF_Nzjs::btnExportClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &TF_Nzjs::btnExportClick);
    // QDialog::reject ends in the virtual done, so leaving through this button also clears the
    // list.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// A failed load becomes a message here, so no DbError leaves Activate or btnOKClick by way of the
// list.
void TF_Nzjs::reopen() {
    try {
        OpenNzjsList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// The range has to come before the value: QSpinBox clamps to its range, which starts as 0 to 99,
// so a year set first would end up as 99. The upper limit keeps future years out, while the
// current one can be chosen.
void TF_Nzjs::Activate() {
    const int year = QDate::currentDate().year();
    seYear->setRange(2000, year);
    seYear->setValue(year);
    lPeriod->setText(SettlementPeriodText(year));
    reopen();
}

void TF_Nzjs::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Nzjs"))->clear();
    BaseWindow::done(r);
}

void TF_Nzjs::btnOKClick() {
    if (!Prompt::AskDestructive(QStringLiteral("您确定要进行年终结算吗！"), this)) return;
    QString refusal;
    try {
        // The activity object lives only inside the try block, so it is gone before the list is
        // reloaded and a message appears, also when SettleYear throws.
        LongStepActivity activity(pbProgress, true);
        refusal = SettleYear(seYear->value());
    } catch (const DbError& e) {
        reopen();  // the settlement let the list go before it ran
        Prompt::Error(e.message(), this);
        return;
    }
    reopen();
    // An empty refusal means the year was settled. Settling 2023 a second time would show the text
    // that begins "2023年已经结算过了" instead.
    Prompt::Info(refusal.isEmpty() ? QStringLiteral("结算完成！") : refusal, this);
}

void TF_Nzjs::btnExportClick() {
    cxGrid1->exportToXls();
}

}  // namespace jxc
