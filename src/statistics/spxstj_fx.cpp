/*
 * Shows how one goods item has sold: a table of year, month and day totals, and a line chart by
 * day or by month. setGoods must come before Activate, because the table and both charts are
 * computed from currentGoodsCode. Activate fills the table and starts the chart page by day; after
 * that the radio buttons, the page changes and the two 查询 buttons decide which run follows. Each
 * chart draws from its own named query in F_DataModule, which the run methods open and done
 * clears.
 */
#include "spxstj_fx.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "prompt.h"
#include "spxstj_fx_logic.h"

namespace jxc {

TF_Spxstj_Fx* F_Spxstj_Fx = nullptr;

namespace {

// The button is created without a parent; it gets one once the layout it was added to belongs to a
// widget. For the top row that happens only at the end of the constructor.
QPushButton* addButton(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}

QDateEdit* dateEdit(const char* name) {
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// One line 2 px wide, each point a mark in a colour of its own with its value beside it.
void drawLine(ChartView* chart, const QString& title) {
    // The options are built afresh on every call, so nothing set for an earlier run carries over.
    ChartOptions o;
    o.title = title;
    o.showLegend = false;
    o.showValues = true;
    o.markPoints = true;
    chart->setOptions(o);
}

}  // namespace

// The signals are connected last: adding the first tab already changes the current page, and an
// earlier connection would run the daily query before any goods item is set.
TF_Spxstj_Fx::TF_Spxstj_Fx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxstj_Fx"));
    setWindowTitle(QStringLiteral("单品分析"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商品名称：")));
    name_ = new QLabel;
    name_->setObjectName(QStringLiteral("lblGoods"));
    top->addWidget(name_, 1);
    QPushButton* quit = addButton(top, "btnExit", QStringLiteral("退出"));
    // The window handles no keys of its own: its 退出 closes it, not Esc.
    setHandlesKeys(false);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pcFx"));
    model_ = new QStandardItemModel(this);
    // Columns are matched by position only: computeTable puts the note in column 0 and the figures
    // after it, so the figures must arrive in the order year, month, day to fit the captions
    // below.
    model_->setHorizontalHeaderLabels({QStringLiteral("ts_note"), QStringLiteral("ts_dj"),
                                       QStringLiteral("ts_sl"), QStringLiteral("ts_zje")});
    table_ = new DataGrid;
    table_->setObjectName(QStringLiteral("gridFx"));
    table_->setModel(model_);
    table_->addColumn(0, QStringLiteral("分析项目"), 220);
    table_->addColumn(1, QStringLiteral("全年合计"), 120);
    table_->addColumn(2, QStringLiteral("当月合计"), 120);
    table_->addColumn(3, QStringLiteral("当日合计"), 120);
    pages_->addTab(table_, QStringLiteral("表格显示"));

    auto* chartPage = new QWidget;
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* kinds = new QHBoxLayout;
    byDay_ = new QRadioButton(QStringLiteral("按日分析"));
    byDay_->setObjectName(QStringLiteral("rbDay"));
    byMonth_ = new QRadioButton(QStringLiteral("按月分析"));
    byMonth_->setObjectName(QStringLiteral("rbMonth"));
    kinds->addWidget(byDay_);
    kinds->addWidget(byMonth_);

    dayPanel_ = new QWidget;
    auto* dayLay = new QHBoxLayout(dayPanel_);
    dayLay->addWidget(new QLabel(QStringLiteral("查询日期：")));
    day1_ = dateEdit("tdate1");
    day2_ = dateEdit("tdate2");
    dayLay->addWidget(day1_);
    dayLay->addWidget(new QLabel(QStringLiteral("至")));
    dayLay->addWidget(day2_);
    QPushButton* dayRun = addButton(dayLay, "btnDayQuery", QStringLiteral("查询"));
    monthPanel_ = new QWidget;
    auto* monthLay = new QHBoxLayout(monthPanel_);
    monthLay->addWidget(new QLabel(QStringLiteral("统计月份：")));
    // Even indexes are years and odd ones months, so the four boxes read from-year, from-month,
    // to-year, to-month. For i = 1 the range is 1 to 12 and 至 follows, splitting start from end.
    for (int i = 0; i < 4; ++i) {
        spins_[i] = new QSpinBox;
        spins_[i]->setObjectName(QStringLiteral("spin%1").arg(i + 1));
        const bool year = i % 2 == 0;
        spins_[i]->setRange(year ? 1900 : 1, year ? 2100 : 12);
        monthLay->addWidget(spins_[i]);
        monthLay->addWidget(new QLabel(year ? QStringLiteral("年") : QStringLiteral("月")));
        if (i == 1) monthLay->addWidget(new QLabel(QStringLiteral("至")));
    }
    QPushButton* monthRun = addButton(monthLay, "btnMonthQuery", QStringLiteral("查询"));
    kinds->addWidget(dayPanel_);
    kinds->addWidget(monthPanel_);
    // One period at a time (showDaily, showMonthly). Hidden from the start: both on the page
    // would make the window's least width that of the two rows together, which a hidden tab
    // page keeps.
    monthPanel_->hide();
    kinds->addStretch();
    chartLay->addLayout(kinds);
    // The chart is tied to its query by name: runDaily opens Q_ChartDpfx1 and done clears it, so
    // the name must stay the same in all three places. The month chart does likewise with
    // Q_ChartDpfx2.
    dayChart_ =
        new ChartView(ChartKind::Line, F_DataModule->NamedQuery(QStringLiteral("Q_ChartDpfx1")),
                      QStringLiteral("gl_kdrq"), {QStringLiteral("sl")});
    dayChart_->setObjectName(QStringLiteral("chartDay"));
    monthChart_ =
        new ChartView(ChartKind::Line, F_DataModule->NamedQuery(QStringLiteral("Q_ChartDpfx2")),
                      QStringLiteral("kdrq"), {QStringLiteral("sl")});
    monthChart_->setObjectName(QStringLiteral("chartMonth"));
    auto* charts = new QStackedWidget;
    charts->setObjectName(QStringLiteral("stackCharts"));
    // The order matters: the toggled handler below picks page 0 for the day chart and page 1 for
    // the month chart.
    charts->addWidget(dayChart_);
    charts->addWidget(monthChart_);
    chartLay->addWidget(charts, 1);
    pages_->addTab(chartPage, QStringLiteral("图表显示"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(pages_, 1);
    resize(720, 480);

    // reject ends in done, so leaving by this button also empties the table and the queries.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // clicked, unlike toggled, is not emitted by setChecked, so showDaily and showMonthly can
    // check their own button without calling themselves again. Clicking the button already checked
    // resets its period.
    connect(byDay_, &QRadioButton::clicked, this, &TF_Spxstj_Fx::showDaily);
    connect(byMonth_, &QRadioButton::clicked, this, &TF_Spxstj_Fx::showMonthly);
    connect(dayRun, &QPushButton::clicked, this, &TF_Spxstj_Fx::runDaily);
    connect(monthRun, &QPushButton::clicked, this, &TF_Spxstj_Fx::runMonthly);
    // toggled also follows setChecked, so the visible chart changes whether the user or the code
    // switches the kind.
    connect(byDay_, &QRadioButton::toggled, charts,
            [charts](bool on) { charts->setCurrentIndex(on ? 0 : 1); });
    // Each change of page, either way, starts the chart page afresh by day.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { showDaily(); });
}

// Only the code and the caption change here; the table and charts keep their contents until they
// are next computed.
void TF_Spxstj_Fx::setGoods(const QString& code, const QString& name) {
    currentGoodsCode = code;
    name_->setText(name);
}

void TF_Spxstj_Fx::computeTable(const QDate& date) {
    // removeRows keeps the header labels, which clearing the whole model would drop. Since the old
    // rows go first, a failed query leaves an empty table after its message, not the previous
    // item's figures.
    model_->removeRows(0, model_->rowCount());
    std::vector<SalesAnalysisItem> shown;
    try {
        shown = ShownAnalysisItems(SalesAnalysis(currentGoodsCode, date));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    for (const SalesAnalysisItem& i : shown) {
        QList<QStandardItem*> row;
        row << new QStandardItem(i.note);
        for (double f : i.figures) {
            auto* cell = new QStandardItem;
            // The figure is stored as a number, not as text, so the model keeps its numeric value.
            cell->setData(f, Qt::DisplayRole);
            row << cell;
        }
        model_->appendRow(row);
    }
}

// With signals blocked, going back from the chart page to the table does not trigger showDaily
// through currentChanged. The explicit call then runs the daily query exactly once, also when the
// table page was already in front.
void TF_Spxstj_Fx::Activate() {
    computeTable(QDate::currentDate());
    const QSignalBlocker block(pages_);
    pages_->setCurrentIndex(0);
    showDaily();
}

void TF_Spxstj_Fx::done(int r) {
    model_->removeRows(0, model_->rowCount());
    for (const char* q : {"Q_ChartDpfx1", "Q_ChartDpfx2"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

// Any dates the user entered are replaced by the current month up to today: on 2024-03-15 the
// period is 2024-03-01 to 2024-03-15. The dates must be set before runDaily, which reads them from
// the boxes.
void TF_Spxstj_Fx::showDaily() {
    dayPanel_->show();
    monthPanel_->hide();
    const QDate today = QDate::currentDate();
    day1_->setDate(QDate(today.year(), today.month(), 1));
    day2_->setDate(today);
    byDay_->setChecked(true);
    runDaily();
}

// The period becomes the whole current year, months still to come included: in March 2024 it is
// 2024-1 to 2024-12.
void TF_Spxstj_Fx::showMonthly() {
    monthPanel_->show();
    dayPanel_->hide();
    const int year = QDate::currentDate().year();
    spins_[0]->setValue(year);
    spins_[1]->setValue(1);
    spins_[2]->setValue(year);
    spins_[3]->setValue(12);
    byMonth_->setChecked(true);
    runMonthly();
}

// Takes the period as the boxes show it, so the 查询 button keeps the user's dates where showDaily
// would reset them. The SQL builder also fills p, and the two must be passed on together.
void TF_Spxstj_Fx::runDaily() {
    Params p;
    const QString sql =
        AnalysisDailySql(currentGoodsCode, day1_->date().toString(QStringLiteral("yyyy-MM-dd")),
                         day2_->date().toString(QStringLiteral("yyyy-MM-dd")), &p);
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartDpfx1"), sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    drawLine(dayChart_, QStringLiteral("按日分析"));
}

// The monthly counterpart of runDaily: the boxes are passed in their index order, start year and
// month before end year and month. After a database error the message is shown and the chart still
// gets its title and options.
void TF_Spxstj_Fx::runMonthly() {
    Params p;
    const QString sql = AnalysisMonthlySql(currentGoodsCode, spins_[0]->value(), spins_[1]->value(),
                                           spins_[2]->value(), spins_[3]->value(), &p);
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartDpfx2"), sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    drawLine(monthChart_, QStringLiteral("按月分析"));
}

}  // namespace jxc
