/*
 * Shows receivables and payables, an operating statement, a balance sheet and charts on four tabs,
 * whose grids and charts stay bound to named queries of the data module. The statement, the
 * balance sheet and the pies first build lines for the current operator and then read them back
 * with StatementRowsSql, in that order. Database work goes through run(), which reports errors.
 * Activate resets and fills the first tab, tabChosen fills the others on entry, and hiding the
 * window clears the scratch lines. Headings recorded together with a query are used later for
 * printing.
 */
#include "cwbb.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "charts.h"
#include "cwbb_balance_logic.h"
#include "cwbb_charts_logic.h"
#include "cwbb_partners_logic.h"
#include "cwbb_statement_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "finance_widgets.h"
#include "globals.h"
#include "posting.h"
#include "prompt.h"
#include "waitcursor_logic.h"

namespace jxc {

TF_Cwbb* F_Cwbb = nullptr;

using account_widgets::button;
using account_widgets::named;
using namespace finance_widgets;

namespace {

// The order matters, as the code goes by index: drawChart takes 0 and 1 as pies and the rest as
// monthly charts, and monthlyQuery takes 2 as profit and 3 as expense.
const QStringList kCharts = {QStringLiteral("收入类饼图"), QStringLiteral("支出类饼图"),
                             QStringLiteral("按月的利润图"), QStringLiteral("按月的费用图")};

// Grids and charts are bound to this model once; a later OpenNamedQuery under the same name is
// what brings them new rows, so the names used in the tab builders and in the queries must agree.
QSqlQueryModel* query(const char* name) {
    return F_DataModule->NamedQuery(QLatin1String(name));
}

QLabel* caption(const QString& text) {
    auto* l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

// A grid bound to a named query, cleared until its first query.
DataGrid* boundGrid(const char* objectName, const char* queryName) {
    auto* g = named(new DataGrid, objectName);
    query(queryName)->clear();
    g->setModel(query(queryName));
    return g;
}

// A click on a grid row runs the action with the model row.
void onClick(DataGrid* grid, QObject* owner, std::function<void(int)> action) {
    // The action gets the grid's current row at the time of the click, not the clicked index. With
    // owner as the context object the connection ends when the owner is destroyed.
    QObject::connect(grid->view(), &QTableView::clicked, owner,
                     [grid, action] { action(grid->currentRow()); });
}

QSpinBox* spin(const char* name, int low, int high) {
    auto* s = named(new QSpinBox, name);
    s->setRange(low, high);
    return s;
}

}  // namespace

TF_Cwbb::TF_Cwbb(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cwbb"));
    setWindowTitle(QStringLiteral("财务报表管理"));
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    QPushButton* printButton = button(bar, "btnPrint", QStringLiteral("打印"));
    QPushButton* quit = button(bar, "btnExit", QStringLiteral("退出"));
    tabs = named(new QTabWidget, "cxPageControl1");
    // tabChosen, keyPressEvent and print choose their work by tab index, so this order must match
    // theirs: 0 partners, 1 statement, 2 balance sheet, 3 charts.
    tabs->addTab(partnersTab(), QStringLiteral("应收应付表"));
    tabs->addTab(statementTab(), QStringLiteral("经营情况表"));
    tabs->addTab(balanceTab(), QStringLiteral("资产负债表"));
    tabs->addTab(chartsTab(), QStringLiteral("财务图表"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(tabs, 1);
    resize(1180, 640);
    connect(printButton, &QPushButton::clicked, this, &TF_Cwbb::print);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the tabs are added, so that the change signal sent for the first added tab
    // does not reach tabChosen.
    connect(tabs, &QTabWidget::currentChanged, this, &TF_Cwbb::tabChosen);
}

QWidget* TF_Cwbb::partnersTab() {
    auto* page = new QWidget;
    // Left: every partner.
    auto* left = new QWidget;
    auto* l = new QVBoxLayout(left);
    l->addWidget(caption(QStringLiteral("应收应付汇总表")));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入单位相关信息进行查找：")));
    tsearch = named(new QLineEdit, "tsearch");
    RefuseQuoteCharacters(tsearch);
    search->addWidget(tsearch, 1);
    QPushButton* find = button(search, "btnSearch", QStringLiteral("查询"));
    l->addLayout(search);
    grid1 = boundGrid("cxGrid1", "Q_Cwbb1");
    grid1->addColumn(QStringLiteral("dwname"), QStringLiteral("往来单位"), 160);
    grid1->addColumn(QStringLiteral("dwlx"), QStringLiteral("单位类型"), 60);
    grid1->addColumn(QStringLiteral("ysje"), QStringLiteral("我方应收金额"), 100, YuanColumn());
    grid1->addColumn(QStringLiteral("yfje"), QStringLiteral("我方应付金额"), 100, YuanColumn());
    grid1->setFooter(QStringLiteral("ysje"), FooterItem::Sum());
    grid1->setFooter(QStringLiteral("yfje"), FooterItem::Sum());
    l->addWidget(grid1, 1);
    // Right: the documents of the partner chosen.
    auto* right = new QWidget;
    auto* r = new QVBoxLayout(right);
    auto* head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("应收应付明细：")));
    lPartner = named(new QLabel, "lPartner");
    head->addWidget(lPartner, 1);
    r->addLayout(head);
    // The period on one row, the filter and the buttons on the next: on one row beside the
    // partner list they would not fit the screen the program is made for.
    QHBoxLayout* period = PeriodRow(this, &tdate1, &tdate2, [this] { partnerQuery(); });
    period->addStretch();
    r->addLayout(period);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("单据过滤：")));
    comFilter = named(new QComboBox, "comFilter");
    // The items stand in the order of DocumentFilter, because documentQuery casts the chosen index
    // straight to that type. A new item needs its enum value at the same place.
    comFilter->addItems(
        {QStringLiteral("所有单据"), QStringLiteral("仅欠款单据"), QStringLiteral("不欠款的单据")});
    filter->addWidget(comFilter);
    QPushButton* docs = button(filter, "btnQuery1", QStringLiteral("查询"));
    QPushButton* printDocs = button(filter, "btnPrint1", QStringLiteral("打印明细"));
    filter->addStretch();
    r->addLayout(filter);
    grid2 = boundGrid("cxGrid2", "Q_Cwbb2");
    grid2->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    grid2->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 120);
    grid2->addColumn(QStringLiteral("lx"), QStringLiteral("内容摘要"), 100);
    grid2->addColumn(QStringLiteral("yfje"), QStringLiteral("应付金额"), 90, YuanColumn());
    grid2->addColumn(QStringLiteral("sfje"), QStringLiteral("实付金额"), 90, YuanColumn());
    grid2->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    grid2->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid2->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 160);
    // The caption and the count are placed by column number, the sums below by field name. A
    // column inserted at the front would therefore move under the caption, while the sums would
    // stay with their fields.
    grid2->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid2->setFooter(1, FooterItem::Count());
    grid2->setFooter(QStringLiteral("yfje"), FooterItem::Sum());
    grid2->setFooter(QStringLiteral("sfje"), FooterItem::Sum());
    r->addWidget(grid2, 1);
    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 2);
    // The partner list shows its two amount columns without scrolling at first.
    split->setSizes({500, 660});
    auto* lay = new QVBoxLayout(page);
    lay->addWidget(split);

    connect(find, &QPushButton::clicked, this, &TF_Cwbb::partnerQuery);
    connect(docs, &QPushButton::clicked, this, &TF_Cwbb::documentQuery);
    connect(printDocs, &QPushButton::clicked, this, &TF_Cwbb::printDocuments);
    // Activate puts the filter back to its first item, which can send this signal. The activating_
    // flag keeps that from querying documents before the partners have been listed; partnerQuery
    // then lists them once.
    connect(comFilter, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating_) documentQuery();
    });
    onClick(grid1, this, [this](int) { documentQuery(); });
    return page;
}

QWidget* TF_Cwbb::statementTab() {
    auto* page = new QWidget;
    QHBoxLayout* period = PeriodRow(this, &tdate3, &tdate4, [this] { buildStatement(); });
    // The same helper makes the date boxes of the first tab, so this pair is given names of its
    // own.
    tdate3->setObjectName(QStringLiteral("tdate3"));
    tdate4->setObjectName(QStringLiteral("tdate4"));
    QPushButton* q = button(period, "btnQuery2", QStringLiteral("查询(F2)"));
    period->addStretch();
    grid3 = boundGrid("cxGrid3", "Q_Cwbb3");
    grid3->addColumn(QStringLiteral("ts_note"), QStringLiteral("科目名称"), 220);
    grid3->addColumn(QStringLiteral("ts_dj"), QStringLiteral("发生金额"), 120, YuanColumn());
    grid3->addColumn(QStringLiteral("ts_zje"), QStringLiteral("累计金额"), 120, YuanColumn());
    grid4 = boundGrid("cxGrid4", "Q_Cwbb4");
    grid4->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    grid4->addColumn(QStringLiteral("zflx"), QStringLiteral("说明"), 160);
    grid4->addColumn(QStringLiteral("je"), QStringLiteral("金额"), 100, YuanColumn());
    grid4->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid4->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 160);
    grid4->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    grid4->setFooter(QStringLiteral("je"), FooterItem::Sum());
    auto* left = new QWidget;
    auto* l = new QVBoxLayout(left);
    l->addWidget(caption(QStringLiteral("经营情况汇总表")));
    l->addWidget(grid3, 1);
    auto* right = new QWidget;
    auto* r = new QVBoxLayout(right);
    r->addWidget(caption(QStringLiteral("经营情况明细表")));
    r->addWidget(grid4, 1);
    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(period);
    lay->addWidget(split, 1);
    connect(q, &QPushButton::clicked, this, &TF_Cwbb::buildStatement);
    // A click on a statement line fills the right grid with the documents behind that line.
    onClick(grid3, this, [this](int row) { lineDocuments(row); });
    return page;
}

QWidget* TF_Cwbb::balanceTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("资产负债日：")));
    tdate5 = named(new QDateEdit, "tdate5");
    tdate5->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate5->setCalendarPopup(true);
    row->addWidget(tdate5);
    lDay = named(new QLabel, "lDay");
    row->addWidget(lDay);
    QPushButton* q = button(row, "btnQuery3", QStringLiteral("查询(F2)"));
    row->addStretch();
    grid5 = boundGrid("cxGrid5", "Q_Cwbb5");
    grid5->addColumn(QStringLiteral("ts_note"), QStringLiteral("科目名称"), 240);
    grid5->addColumn(QStringLiteral("ts_zje"), QStringLiteral("期末金额"), 140, YuanColumn());
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(row);
    lay->addWidget(grid5, 1);
    connect(q, &QPushButton::clicked, this, &TF_Cwbb::buildBalanceSheet);
    return page;
}

QWidget* TF_Cwbb::chartsTab() {
    auto* page = new QWidget;
    lstChart = named(new QListWidget, "lstChart");
    lstChart->addItems(kCharts);
    lstChart->setFixedWidth(140);
    chartPages = named(new QStackedWidget, "chartPages");
    // Cleared before the chart is made on it, so that the chart does not start with slices left
    // from an earlier use of the query.
    query("Q_ChartCwbb")->clear();
    pieChart = MakePieChart(query("Q_ChartCwbb"), QStringLiteral("ts_note"),
                            QStringLiteral("ts_zje"), kCharts[0]);
    pieChart->setObjectName(QStringLiteral("pieChart"));
    chartPages->addWidget(pieChart);
    // The monthly charts: the range of months, the kind and the chart.
    auto* monthly = new QWidget;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("统计月份：")));
    seYear1 = spin("seYear1", 1900, 2100);
    seMonth1 = spin("seMonth1", 1, 12);
    seYear2 = spin("seYear2", 1900, 2100);
    seMonth2 = spin("seMonth2", 1, 12);
    row->addWidget(seYear1);
    row->addWidget(new QLabel(QStringLiteral("年")));
    row->addWidget(seMonth1);
    row->addWidget(new QLabel(QStringLiteral("月")));
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(seYear2);
    row->addWidget(new QLabel(QStringLiteral("年")));
    row->addWidget(seMonth2);
    row->addWidget(new QLabel(QStringLiteral("月")));
    QPushButton* tj = button(row, "btnTj", QStringLiteral("统计(F2)"));
    // Radio buttons under one parent exclude each other, so listening to rbBar alone covers both
    // choices: its toggle to off means that rbLine was chosen.
    rbBar = named(new QRadioButton(QStringLiteral("柱状图形")), "rbBar");
    rbLine = named(new QRadioButton(QStringLiteral("曲线图形")), "rbLine");
    row->addWidget(rbBar);
    row->addWidget(rbLine);
    row->addStretch();
    query("Q_ChartCwbb2")->clear();
    monthChart = new ChartView(ChartKind::Bar, query("Q_ChartCwbb2"), QStringLiteral("js_rq"),
                               {QStringLiteral("xslr")});
    monthChart->setObjectName(QStringLiteral("monthChart"));
    auto* m = new QVBoxLayout(monthly);
    m->addLayout(row);
    m->addWidget(monthChart, 1);
    chartPages->addWidget(monthly);
    auto* lay = new QHBoxLayout(page);
    lay->addWidget(lstChart);
    lay->addWidget(chartPages, 1);

    // itemClicked is sent for clicks by the user and not for setCurrentRow(), which is why
    // tabChosen calls drawChart itself after selecting the first item.
    connect(lstChart, &QListWidget::itemClicked, this, &TF_Cwbb::drawChart);
    connect(tj, &QPushButton::clicked, this, &TF_Cwbb::monthlyQuery);
    // The series read is drawn again in the other kind.
    connect(rbBar, &QRadioButton::toggled, this,
            [this](bool on) { monthChart->setKind(on ? ChartKind::Bar : ChartKind::Line); });
    return page;
}

// Runs a read under the wait cursor and turns a DbError into a message; other exceptions pass
// through. A throw skips the rest of the read, so steps that depend on a successful query belong
// inside the function passed in. The WaitCursor object is destroyed as the exception leaves the
// try block, which is before the message box opens.
bool TF_Cwbb::run(const std::function<void()>& read) {
    try {
        // The statements and pies are worked out before anything shows.
        const WaitCursor wait;
        read();
        return true;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
}

void TF_Cwbb::Activate() {
    activating_ = true;
    tsearch->clear();
    // The dates and the filter have to be set before partnerQuery below, because the documentQuery
    // it calls reads them.
    SetThisMonth(tdate1, tdate2);
    comFilter->setCurrentIndex(0);
    // The return to the first page is kept silent; partnerQuery fills that page directly.
    tabs->blockSignals(true);
    tabs->setCurrentIndex(0);
    tabs->blockSignals(false);
    partnerQuery();
    activating_ = false;
}

void TF_Cwbb::hideEvent(QHideEvent* event) {
    // The scratch lines are not kept beyond the window.
    run([] { ClearTempGoodsList(); });
    BaseWindow::hideEvent(event);
}

void TF_Cwbb::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        if (tabs->currentIndex() == 1) buildStatement();
        if (tabs->currentIndex() == 2) buildBalanceSheet();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Entering one of the tabs 1 to 3 starts it afresh: dates chosen on an earlier visit are replaced
// by this month or today, and the first pie is drawn. Tab 0 is left as it was, since Activate has
// filled it.
void TF_Cwbb::tabChosen(int index) {
    if (index == 1) {
        SetThisMonth(tdate3, tdate4);
        buildStatement();
    } else if (index == 2) {
        tdate5->setDate(QDate::currentDate());
        buildBalanceSheet();
    } else if (index == 3) {
        lstChart->setCurrentRow(0);
        drawChart();
    }
}

void TF_Cwbb::partnerQuery() {
    run([this] {
        Params p;
        // The SQL text and its bound values come from one call, which fills p while it writes the
        // text. Both must go to OpenNamedQuery together, here and in the other queries of this
        // window.
        const QString sql = PartnerBalancesSql(tsearch->text(), &p);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Cwbb1"), sql, p);
        // Selecting the first partner gives documentQuery below a row to work on.
        if (grid1->rowCount() > 0) grid1->setCurrentRow(0);
    });
    // Called after run() has ended, because documentQuery shows its own errors through a run() of
    // its own.
    documentQuery();
}

void TF_Cwbb::documentQuery() {
    const int row = grid1->currentRow();
    if (row < 0) {
        lPartner->clear();
        return;
    }
    // The name goes into the label first and is then taken from there for the heading, so that
    // screen and printout show the same partner.
    lPartner->setText(grid1->value(row, QStringLiteral("dwname")).toString());
    // The kind shown in the row decides which documents are asked for; a text other than
    // kPartnerSupplier counts as not a supplier.
    const bool supplier = grid1->value(row, QStringLiteral("dwlx")).toString() == kPartnerSupplier;
    // dwsn is not among the columns added to the grid. It comes from the query's row, so the
    // partner query has to go on selecting it.
    const QString sn = grid1->value(row, QStringLiteral("dwsn")).toString();
    // A combo box without a choice has index -1, which qMax turns into the first filter. Index 1
    // stands for 仅欠款单据.
    const auto filter = static_cast<DocumentFilter>(qMax(0, comFilter->currentIndex()));
    const QString from = DateText(tdate1), to = DateText(tdate2);
    const QString partner = lPartner->text();
    ReportHeading taken =
        ReportHeading::OfPeriod(from, to,
                                {{QStringLiteral("title"), QStringLiteral("应收应付明细表")},
                                 {QStringLiteral("dwName"), partner}});
    // Set after the heading exists, because the subtitle includes the period text that the heading
    // itself works out from the two dates.
    taken.set(QStringLiteral("subtitle"), QStringLiteral("往来单位：") + partner +
                                              QStringLiteral("    统计时间：") + taken.period());
    taken.partner = partner;
    taken.partnerCode = sn;
    run([&] {
        Params p;
        const QString sql = PartnerDocumentsSql(supplier, sn, from, to, filter, &p);
        // The heading is handed over together with the query that lists its rows, so that
        // printDocuments finds the two as a pair even when the boxes have been changed since.
        documentsHeading_.record(
            taken, [&] { F_DataModule->OpenNamedQuery(QStringLiteral("Q_Cwbb2"), sql, p); });
    });
}

void TF_Cwbb::buildStatement() {
    // The dates are read once, so the heading and the statement are made for the same period.
    const QString from = DateText(tdate3), to = DateText(tdate4);
    run([&] {
        // The list's header names the period: "统计日期：" date1 "至" date2.
        statementHeading_.record(
            ReportHeading::OfPeriod(from, to,
                                    {{QStringLiteral("title"), QStringLiteral("经营情况表")}}),
            [&] {
                // Writes the operator's lines that the select below reads back. The select is
                // given the operator and no period, so without this step it could only return
                // lines built earlier.
                BuildOperatingStatement(from, to, curAdminName);
                Params p;
                const QString sql = StatementRowsSql(curAdminName, &p);
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_Cwbb3"), sql, p);
            });
    });
}

void TF_Cwbb::lineDocuments(int row) {
    if (row < 0) return;
    Params p;
    // The period comes from the recorded heading and not from the date boxes. If the statement was
    // built for January and the boxes have since been set to February, a click still lists
    // January's documents, which belong to the amount on the line.
    const QString sql =
        StatementDocumentsSql(grid3->value(row, QStringLiteral("g_sn")).toString(),
                              grid3->value(row, QStringLiteral("ts_note")).toString(),
                              statementHeading_.from, statementHeading_.to, &p);
    if (sql.isEmpty()) return;  // a heading line lists nothing
    run([&] { F_DataModule->OpenNamedQuery(QStringLiteral("Q_Cwbb4"), sql, p); });
}

void TF_Cwbb::buildBalanceSheet() {
    const QString day = DateText(tdate5);
    run([&] {
        // A balance sheet has one day, not a period: no date1, whose header line reads
        // "统计日期：" date1 "至" date2.
        ReportHeading taken{{QStringLiteral("title"), QStringLiteral("资产负债表")},
                            {QStringLiteral("subtitle"), QStringLiteral("资产负债日：") + day}};
        // The day is kept as the end of the period, from where the label below reads it.
        taken.to = day;
        balanceHeading_.record(taken, [&] {
            // As in buildStatement, the lines are built first and then read back by operator. Both
            // sheets use the same select, so the build just before it decides what the grid shows.
            BuildBalanceSheet(day, curAdminName);
            Params p;
            const QString sql = StatementRowsSql(curAdminName, &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Cwbb5"), sql, p);
        });
        // Taken from the recorded heading and not from the date box, so that the label and the
        // printout name the same day.
        lDay->setText(DayEnd(balanceHeading_.to));
    });
}

// Draws the chart chosen in the list. Items 0 and 1 build and read a pie on the first page; items
// 2 and 3 show the second page, reset its range and leave the reading to monthlyQuery.
void TF_Cwbb::drawChart() {
    const int item = lstChart->currentRow();
    if (item < 0) return;
    if (item < 2) {
        chartPages->setCurrentIndex(0);
        run([&] {
            if (item == 0)
                BuildIncomePie(curAdminName);
            else
                BuildExpensePie(curAdminName);
            // The title is set after the build, so a build that throws leaves the former title
            // with the former slices.
            ChartOptions o;
            o.title = kCharts[item];
            o.showLegend = true;
            pieChart->setOptions(o);
            Params p;
            const QString sql = StatementRowsSql(curAdminName, &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartCwbb"), sql, p);
        });
        return;
    }
    chartPages->setCurrentIndex(1);
    // A click on a monthly chart puts the range back to January through December of the current
    // year. For another range the user changes the boxes and presses btnTj, which calls
    // monthlyQuery directly and leaves them as set.
    const int year = QDate::currentDate().year();
    seYear1->setValue(year);
    seYear2->setValue(year);
    seMonth1->setValue(1);
    seMonth2->setValue(12);
    // If lines were chosen before, this toggles rbBar and so turns the chart back to bars before
    // the new series is read.
    rbBar->setChecked(true);
    monthlyQuery();
}

void TF_Cwbb::monthlyQuery() {
    const int item = lstChart->currentRow();
    // Items 0 and 1 are pies and -1 means no choice; none of them has a monthly series.
    if (item < 2) return;
    const QString from = MonthText(seYear1->value(), seMonth1->value());
    const QString to = MonthText(seYear2->value(), seMonth2->value());
    run([&] {
        Params p;
        // After the check above the item is 2 for profit or 3 for expense.
        const QString sql =
            item == 2 ? MonthlyProfitSql(from, to, &p) : MonthlyExpenseSql(from, to, &p);
        ChartOptions o;
        o.title = kCharts[item];
        monthChart->setOptions(o);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartCwbb2"), sql, p);
    });
}

// Each list prints headed with the query that listed its rows, whatever the boxes show now.
void TF_Cwbb::print() {
    // The partner list has balances and no period, so its subtitle gives the time of printing; the
    // statement and the balance sheet use their recorded headings instead.
    const QString printed =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    switch (tabs->currentIndex()) {
        case 0:
            // These captions have to match those given to addColumn in partnersTab. Their order
            // differs from the grid's: the partner kind comes last here.
            PreviewGridList(grid1,
                            {QStringLiteral("往来单位"), QStringLiteral("我方应收金额"),
                             QStringLiteral("我方应付金额"), QStringLiteral("单位类型")},
                            {{QStringLiteral("title"), QStringLiteral("应收应付汇总表")},
                             {QStringLiteral("subtitle"), QStringLiteral("打印时间：") + printed}},
                            this);
            break;
        case 1:
            PreviewGridList(grid3,
                            {QStringLiteral("科目名称"), QStringLiteral("发生金额"),
                             QStringLiteral("累计金额")},
                            statementHeading_.texts(), this);
            break;
        case 2:
            PreviewGridList(grid5, {QStringLiteral("科目名称"), QStringLiteral("期末金额")},
                            balanceHeading_.texts(), this);
            break;
        default:
            break;  // the charts print nothing
    }
}

void TF_Cwbb::printDocuments() {
    // The heading is the one recorded by documentQuery. The captions repeat those of grid2, with
    // 经办人 named before 操作员, the other way round than in the grid.
    PreviewGridList(grid2,
                    {QStringLiteral("日期"), QStringLiteral("单据号"), QStringLiteral("内容摘要"),
                     QStringLiteral("应付金额"), QStringLiteral("实付金额"),
                     QStringLiteral("经办人"), QStringLiteral("操作员"), QStringLiteral("备注")},
                    documentsHeading_.texts(), this);
}

}  // namespace jxc
