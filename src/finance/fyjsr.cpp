/*
 * Shows a period's expenses and income as totals per type in the upper grid and the entries of one
 * type in the lower grid. Control runs downwards: the dates and the kind box feed the summary,
 * then the summary's current row and the handler box feed the entries, so the summary has to be
 * open and positioned before the entries are read. Both lists are named queries of F_DataModule,
 * which the grids hold as models and the logic functions reopen. Each query records a report
 * heading on the way, and the prints use those headings later.
 */
#include "fyjsr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "cash_voucher.h"
#include "datagrid.h"
#include "datamodule.h"
#include "finance_widgets.h"
#include "fyjsr_add.h"
#include "fyjsr_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "xjyh_logic.h"

namespace jxc {

TF_Fyjsr* F_Fyjsr = nullptr;

using account_widgets::button;
using account_widgets::named;
using namespace finance_widgets;

namespace {
// The heading while the summary shows no type.
const char* const kNoType = "费用及收入明细";
}  // namespace

TF_Fyjsr::TF_Fyjsr(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Fyjsr"));
    setWindowTitle(QStringLiteral("财务报表管理--费用及收入"));
    auto* bar = new QHBoxLayout;
    QPushButton* addIncome = button(bar, "btnAdd1", QStringLiteral("增加收入"));
    QPushButton* addExpense = button(bar, "btnAdd", QStringLiteral("增加费用"));
    QPushButton* print = button(bar, "btnPrint", QStringLiteral("打印"));
    QPushButton* quit = button(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();
    auto* printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("PopupMenuPrint"));
    printMenu->addAction(QStringLiteral("费用及收入统计表(&Y)"), this, &TF_Fyjsr::printSummary);
    printMenu->addAction(QStringLiteral("费用及收入明细表(&Z)"), this, &TF_Fyjsr::printEntries);
    print->setMenu(printMenu);

    // PeriodRow creates the two date fields and hands them back through the pointers, so tdate1
    // and tdate2 are not usable before this call.
    auto* filter = PeriodRow(this, &tdate1, &tdate2, [this] { querySummary(); });
    comLx = named(new QComboBox, "comLx");
    // Activate picks index 0 to mean every kind, so kFeeKindAll has to stay first. OpenFeeSummary
    // compares the box's text with these same constants, so the items need exactly their wording.
    comLx->addItems({kFeeKindAll, kFeeKindExpense, kFeeKindIncome});
    filter->addWidget(new QLabel(QStringLiteral("项目类型：")));
    filter->addWidget(comLx);
    QPushButton* query = button(filter, "btnQuery", QStringLiteral("查询(F2)"));
    filter->addStretch();

    grid1_ = named(new DataGrid, "cxGrid1");
    // The grid is bound once to the query of this name. OpenFeeSummary reopens the query under the
    // same name, so no model has to be set again afterwards.
    F_DataModule->NamedQuery(QStringLiteral("Q_Fysr1"))->clear();
    grid1_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Fysr1")));
    grid1_->addColumn(QStringLiteral("fy_lx"), QStringLiteral("项目名称"), 150);
    grid1_->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 120, ColumnKind::Money());
    grid1_->addColumn(QStringLiteral("fy_sc"), QStringLiteral("项目类型"), 80);
    grid1_->addColumn(QStringLiteral("fy_note"), QStringLiteral("附加说明"), 220);
    grid1_->setFooter(0, FooterItem::Count(QStringLiteral("项目数：")));
    // Expenses are stored negative, so over all kinds this footer is a net figure: income of 500
    // and expenses of -200 give 300.
    grid1_->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    auto* menu1 = new QMenu(this);
    menu1->addAction(QStringLiteral("只显示费用(&W)"), this, [this] { setKind(kFeeKindExpense); });
    menu1->addAction(QStringLiteral("只显示收入(&X)"), this, [this] { setKind(kFeeKindIncome); });
    menu1->addAction(QStringLiteral("显示所有(&Y)"), this, [this] { setKind(kFeeKindAll); });
    menu1->addAction(QStringLiteral("增加费用(&Z)"), this, [this] { openEntry(false); });
    grid1_->setContextMenu(menu1);

    auto* lower = new QHBoxLayout;
    lTitle = named(new QLabel(QString::fromUtf8(kNoType)), "lTitle");
    lTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lower->addWidget(lTitle);
    lower->addStretch();
    comUser = named(new QComboBox, "comUser");
    lower->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    lower->addWidget(comUser);
    QPushButton* query2 = button(lower, "btnQuery2", QStringLiteral("查询(F3)"));

    grid2_ = named(new DataGrid, "cxGrid2");
    F_DataModule->NamedQuery(QStringLiteral("Q_Fysr2"))->clear();
    grid2_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Fysr2")));
    grid2_->addColumn(QStringLiteral("fy_rq"), QStringLiteral("日期"), 90);
    grid2_->addColumn(QStringLiteral("fy_je"), QStringLiteral("金额"), 110, ColumnKind::Money());
    grid2_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 80);
    grid2_->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 80);
    grid2_->addColumn(QStringLiteral("fy_note"), QStringLiteral("备注"), 240);
    grid2_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    grid2_->setFooter(QStringLiteral("fy_je"), FooterItem::Sum());
    auto* menu2 = new QMenu(this);
    menu2->addAction(QStringLiteral("查看单据(&Z)"), this, &TF_Fyjsr::showVoucher);
    grid2_->setContextMenu(menu2);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    lay->addWidget(grid1_, 1);
    lay->addLayout(lower);
    lay->addWidget(grid2_, 1);
    resize(860, 640);

    connect(addIncome, &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(addExpense, &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_Fyjsr::querySummary);
    connect(query2, &QPushButton::clicked, this, &TF_Fyjsr::queryEntries);
    // A click reloads the entries even on the row that is already current, as the view reports
    // clicks rather than changes of row.
    connect(grid1_->view(), &QAbstractItemView::clicked, this, [this] { queryEntries(); });
    // The signal also fires when code changes the index, as FillHandlers does while it fills the
    // box. The flag holds those back, so that opening the window doesn't query entries before the
    // summary is ready.
    connect(comUser, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating_) queryEntries();
    });
}

// Resets the filters on activation: this month, every kind, every employee. The dates and boxes
// must be set before the one querySummary at the end, which then loads both lists from them.
void TF_Fyjsr::Activate() {
    activating_ = true;
    SetThisMonth(tdate1, tdate2);
    comLx->setCurrentIndex(0);
    FillHandlers(comUser, kAllEmployees);
    activating_ = false;
    querySummary();
}

void TF_Fyjsr::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        querySummary();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        queryEntries();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Gives the type name of the summary's current row, or an empty string without one. SaveFeeEntry
// refuses a blank type, so an empty name matches no entry it wrote.
QString TF_Fyjsr::currentType() const {
    const int row = grid1_->currentRow();
    return row < 0 ? QString() : grid1_->value(row, QStringLiteral("fy_lx")).toString();
}

// Reads the fields once into locals, so the heading and the query are sure to cover the same
// period. The lambda holds those locals by reference and may only run before this method returns.
// The current row is left for the caller to place.
void TF_Fyjsr::openSummary() {
    const QString from = DateText(tdate1), to = DateText(tdate2), kind = comLx->currentText();
    summaryHeading_.record(
        ReportHeading::OfPeriod(from, to,
                                {{QStringLiteral("title"), QStringLiteral("费用及收入统计表")}}),
        [&] { OpenFeeSummary(from, to, kind); });
}

void TF_Fyjsr::querySummary() {
    openSummary();
    // The row is placed before queryEntries because that method takes its type from it. With an
    // empty summary there is no row, and the entries are queried for an empty type.
    if (grid1_->rowCount() > 0) grid1_->setCurrentRow(grid1_->firstRow());
    queryEntries();
}

void TF_Fyjsr::queryEntries() {
    const QString type = currentType();
    const int user = comUser->currentIndex();
    const QString from = DateText(tdate1), to = DateText(tdate2);
    entriesHeading_.record(
        ReportHeading::OfPeriod(from, to,
                                {{QStringLiteral("title"), QStringLiteral("费用及收入明细表")}}),
        [&] {
            // With nothing selected in the handler box, the key of the extra item is passed, which
            // means entries of all handlers.
            OpenFeeEntries(from, to, type, user >= 0 ? GetComboKey(comUser, user) : kExtraItemKey);
        });
    // The title follows the type just queried: for "房租" it reads "[房租]明细", and without a type it
    // falls back to kNoType.
    lTitle->setText(DetailsHeading(type, QString::fromUtf8(kNoType)));
}

// The kind box has no handler of its own for a change, so the query has to be started here after
// the text is set.
void TF_Fyjsr::setKind(const QString& kind) {
    comLx->setCurrentText(kind);
    querySummary();
}

// After an entry dialog both lists are read again for the same period and filters.
void TF_Fyjsr::openEntry(bool income) {
    BaseWindow* dialog = nullptr;
    if (income) {
        // Each entry dialog is created at its first use and kept in its global pointer, so later
        // calls reuse the object and its Activate has to reset the fields.
        if (!F_Fyjsr_Add1) F_Fyjsr_Add1 = new TF_Fyjsr_Add1();
        dialog = F_Fyjsr_Add1;
    } else {
        if (!F_Fyjsr_Add) F_Fyjsr_Add = new TF_Fyjsr_Add();
        dialog = F_Fyjsr_Add;
    }
    // The name is remembered rather than the row number, since a new entry can bring another type
    // into the summary. A type at row 1 moves to row 2 when one with a lower id appears above it.
    const QString type = currentType();
    ShowModal(dialog);
    openSummary();
    // The first row is taken only if the remembered type is no longer listed or there was none.
    // querySummary is not used here because it would jump to the first row each time.
    if (!grid1_->locate(QStringLiteral("fy_lx"), type) && grid1_->rowCount() > 0)
        grid1_->setCurrentRow(grid1_->firstRow());
    queryEntries();
}

void TF_Fyjsr::showVoucher() {
    const int row = grid2_->currentRow();
    if (row < 0) return;
    CashVoucher voucher;
    // The entry's id is selected by the query but has no column in the grid, so it is read by
    // field name. When no voucher can be had for it, no preview opens.
    if (SavedEntryVoucher(grid2_->value(row, QStringLiteral("id")).toInt(), &voucher))
        PreviewCashVoucher(voucher, this);
}

// Each list prints headed with the query that listed its rows, whatever the boxes show now.
void TF_Fyjsr::printSummary() {
    PreviewGridList(grid1_,
                    {QStringLiteral("项目名称"), QStringLiteral("总金额"),
                     QStringLiteral("项目类型"), QStringLiteral("附加说明")},
                    summaryHeading_.texts(), this);
}

void TF_Fyjsr::printEntries() {
    // The captions set the print's own column order: the remark comes before the operator here,
    // while the grid shows them the other way round.
    PreviewGridList(grid2_,
                    {QStringLiteral("日期"), QStringLiteral("金额"), QStringLiteral("经办人"),
                     QStringLiteral("备注"), QStringLiteral("操作员")},
                    entriesHeading_.texts(), this);
}

}  // namespace jxc
