/*
 * Shows the stock cost per month for a chosen span and warehouse, as a grid on one tab and a bar
 * chart on the other. runQuery builds one statement from the boxes and runs it into the query
 * model of the visible tab only; switching tabs runs it again, so the tab coming into view catches
 * up with the boxes. A run for the table also records the heading that print uses later, which
 * keeps the printed months in step with the rows.
 */
#include "kccb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "dberror.h"
#include "kccb_logic.h"
#include "prompt.h"
#include "report.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kccb* F_Kccb = nullptr;

namespace {
// The values are page indexes and rely on the order of the addTab calls: the grid is added first
// (0), the chart second (1).
enum Tab { TableTab, ChartTab };

QSpinBox* spin(const char* name, int from, int to) {
    auto* s = new QSpinBox;
    s->setObjectName(QLatin1String(name));
    // QSpinBox clamps to this range, so the month boxes can only hand KccbMonth a number from 1 to
    // 12.
    s->setRange(from, to);
    return s;
}

}  // namespace

TF_Kccb::TF_Kccb(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccb"));
    setWindowTitle(QStringLiteral("库存成本统计"));
    resize(1000, 620);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("统计月份：")));
    year1_ = spin("sYear1", 1900, 2100);
    month1_ = spin("sMonth1", 1, 12);
    year2_ = spin("sYear2", 1900, 2100);
    month2_ = spin("sMonth2", 1, 12);
    bar->addWidget(year1_);
    bar->addWidget(new QLabel(QStringLiteral("年")));
    bar->addWidget(month1_);
    bar->addWidget(new QLabel(QStringLiteral("月")));
    bar->addWidget(new QLabel(QStringLiteral("至")));
    bar->addWidget(year2_);
    bar->addWidget(new QLabel(QStringLiteral("年")));
    bar->addWidget(month2_);
    bar->addWidget(new QLabel(QStringLiteral("月")));
    bar->addWidget(new QLabel(QStringLiteral("仓库名称：")));
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    bar->addWidget(comCk_);
    QPushButton* btnQuery = button(bar, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnExport = button(bar, "btnExport", QStringLiteral("导出"));
    QPushButton* btnPrint = button(bar, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnExit = button(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pageControl"));
    // The column names must match the aliases in both statements of KccbSql. Its xscb is selected
    // but has no column here.
    grid_ = StockGrid("gridKcjs", "Q_Kcjs",
                      {{"js_rq", "结算月份", 80, StockColumn::Text},
                       {"ckname", "仓库名称", 90, StockColumn::Text},
                       {"sl", "库存数量", 80, StockColumn::Quantity},
                       {"zje", "库存总成本", 100, StockColumn::Money},
                       {"cgsl", "进货数量", 80, StockColumn::Quantity},
                       {"cgje", "进货总金额", 100, StockColumn::Money},
                       {"xssl", "销售数量", 80, StockColumn::Quantity},
                       {"xsje", "销售总金额", 100, StockColumn::Money},
                       {"xslr", "销售利润", 100, StockColumn::Money}});
    grid_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid_->setFooter(QStringLiteral("ckname"), FooterItem::Count());
    // sl and zje are left out of the sums because they are stock held in a month: 100 pieces in
    // each of two months are not 200 pieces. The purchase and sales figures do add up over months.
    for (const char* f : {"cgsl", "cgje", "xssl", "xsje", "xslr"})
        grid_->setFooter(QLatin1String(f), FooterItem::Sum());
    tabs_->addTab(grid_, QStringLiteral("表格显示"));
    // The chart is built over this named model and keeps it; runQuery later fills the model of the
    // same name. Clearing it first lets the chart start without rows.
    StockQueryModel("Q_Kccbtj")->clear();
    ChartOptions options;
    options.title = QStringLiteral("库存成本统计");
    options.showLegend = false;
    options.showValues = true;
    chart_ = new ChartView(ChartKind::Bar, StockQueryModel("Q_Kccbtj"), QStringLiteral("js_rq"),
                           {QStringLiteral("zje")}, options);
    chart_->setObjectName(QStringLiteral("chartKccb"));
    tabs_->addTab(chart_, QStringLiteral("图形显示"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(tabs_);
    setMainButton(btnQuery);

    connect(btnQuery, &QPushButton::clicked, this, &TF_Kccb::runQuery);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TF_Kccb::runQuery);
    // Activate returns to the table tab, which emits this signal if the chart was showing.
    // loading_ stops that from running an extra query before the one Activate makes itself.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (!loading_) runQuery();
    });
    // Export takes the table's rows even while the chart tab is in view.
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(grid_, true); });
    connect(btnPrint, &QPushButton::clicked, this, &TF_Kccb::print);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kccb::Activate() {
    // The span starts as the whole current year, so in 2026 the first query covers "2026-01" to
    // "2026-12". All boxes are set before runQuery reads them.
    loading_ = true;
    const int year = QDate::currentDate().year();
    year1_->setValue(year);
    year2_->setValue(year);
    month1_->setValue(1);
    month2_->setValue(12);
    FillWarehouseBox(comCk_);
    tabs_->setCurrentIndex(TableTab);
    loading_ = false;
    runQuery();
}

void TF_Kccb::runQuery() {
    KccbRange r;
    r.from = KccbMonth(year1_->value(), QString::number(month1_->value()));
    r.to = KccbMonth(year2_->value(), QString::number(month2_->value()));
    r.ckSn = WarehouseKey(comCk_);
    r.ckName = comCk_->currentText();
    Params p;
    const QString sql = KccbSql(r, &p);
    // The tab decides which model is filled; the other one keeps the rows of its own last run.
    const bool chart = tabs_->currentIndex() == ChartTab;
    try {
        if (chart) {
            // The chart follows its model: reopening the query redraws it. Its axis names
            // the warehouse once the query of that warehouse ran.
            OpenStockQuery("Q_Kccbtj", sql, p);
            ChartOptions options;
            options.title = QStringLiteral("库存成本统计");
            options.valueAxisTitle = r.ckName + QStringLiteral("库存成本");
            options.showLegend = false;
            options.showValues = true;
            chart_->setOptions(options);
        } else {
            // The months as the layout prints them over the months queried.
            ReportHeading taken = ReportHeading::OfPeriod(
                r.from, r.to,
                {{QStringLiteral("date1"),
                  KccbPrintMonth(year1_->value(), QString::number(month1_->value()))},
                 {QStringLiteral("date2"),
                  KccbPrintMonth(year2_->value(), QString::number(month2_->value()))}});
            taken.warehouse = r.ckName;
            taken.warehouseCode = r.ckSn;
            // The query runs inside record, which ties the heading to the rows loaded with it.
            // Storing the heading separately could leave new months above old rows when the query
            // throws.
            heading_.record(taken, [&] { OpenStockQuery("Q_Kcjs", sql, p); });
        }
    } catch (const DbError& e) {
        // A failed query is reported and the window stays usable, so the boxes can be changed and
        // the query run again.
        Prompt::Error(e.message(), this);
    }
}

void TF_Kccb::print() {
    // The rows of the table tab as last queried there.
    try {
        Report r(QStringLiteral("list"));
        r.setVariable(QStringLiteral("title"), ReportText(QStringLiteral("库存成本统计")));
        // Headed with the months the table was queried over, whatever the boxes show now.
        heading_.applyTo(&r);
        r.addDataset(QStringLiteral("rows"), grid_->printDataset());
        r.setLandscape(true);
        r.preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()), this);
    }
}

}  // namespace jxc
