/*
 * Shows purchased goods of a period as single lines, as sums per goods item, as sums per class and
 * as a class chart, all run by one query panel. For each run the panel's period and key go through
 * input(), which adds the chosen class and, in the first two views, the advanced filter, and
 * writes the status line. When the panel signals queried, the chart is drawn if it is the current
 * view, and the filter is dropped. Handlers that change the class or the filter must therefore
 * store it first and start the run afterwards.
 */
#include "spcgtj.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "kccx_filter.h"
#include "line_picker_support.h"
#include "modal.h"
#include "panel_over.h"
#include "query_grids.h"
#include "shortcode.h"

namespace jxc {

TF_Spcgtj* F_Spcgtj = nullptr;
TF_Spcgtj_Cx* F_Spcgtj_Cx = nullptr;

using namespace bill_window;

namespace {
const QString kAllClasses = QStringLiteral("所有类别");
// The values must follow the order of the addView calls in the constructor, because the panel's
// view number is compared with them.
enum View { Detail, Summary, Classes, Chart };
}  // namespace

// Only sets the captions and bill kinds of the shared search dialog; advancedSearch reads the
// choices and starts the query.
TF_Spcgtj_Cx::TF_Spcgtj_Cx(QWidget* parent)
    : StatSearchDialog(
          QStringLiteral("F_Spcgtj_Cx"), QStringLiteral("查找"),
          {false,
           QStringLiteral("供 货 商："),
           QStringLiteral("经 办 人："),
           QStringLiteral("所有业务员"),
           QStringLiteral("仓        库："),
           QStringLiteral("单      据："),
           {QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单")},
           true},
          parent) {}

TF_Spcgtj::TF_Spcgtj(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Spcgtj"));
    setWindowTitle(QStringLiteral("商品采购统计"));
    panel_ = MakeStatPanel(QStringLiteral("采购时间："), QStringLiteral("商品名称或编号："));
    QHBoxLayout* top = panel_->topBar();
    top->addWidget(new QLabel(QStringLiteral("商品类别：")));
    classField_ = new QLineEdit;
    classField_->setObjectName(QStringLiteral("tsplb"));
    // The field cannot be typed in: its text comes from the class tree or the reset, so that text
    // and the key in classBox_ stay in step. The event filter opens the tree on a mouse press.
    classField_->setReadOnly(true);
    classField_->installEventFilter(this);
    classBox_.attach(classField_);
    top->addWidget(classField_);
    classPanel_ = std::make_unique<ClassPanel>(MakeClassPanel());

    detail_ = StatPurchaseLinesGrid("gridDetail", "Q_GList10",
                                    {"日期", "供货商", "仓库", "规格", "合计数："});
    summary_ = StatPurchaseSummaryGrid("gridSummary", "Q_GHZ");
    classes_ = NamedQueryGrid("gridClass", "Q_GHZ2");
    AddQueryColumns(classes_, {{"gcname", "类别名称", 160, QueryColumn::Text},
                               {"sl", "采购数量", 100, QueryColumn::Quantity},
                               {"zje", "总采购额", 120, QueryColumn::Money}});
    AddExportMenus({detail_, summary_, classes_});

    // Turns a statement builder into the callback the panel's views take. input() is evaluated
    // when the callback runs, not here, so each run sees the class, view and filter of that
    // moment. The detail list and its count share it and so work from the same conditions.
    auto sqlOf = [this](QString (*make)(const SpcgtjInput&, Params*)) {
        return [this, make](const BillQuery& q, Params* p) { return make(input(q), p); };
    };
    panel_->addView(StatCounted(StatListView("rbDetail", "商品采购明细表", detail_, "Q_GList10",
                                             sqlOf(&SpcgtjDetailSql), "商品采购统计"),
                                sqlOf(&SpcgtjDetailCountSql)));
    panel_->addView(StatListView("rbSummary", "商品采购汇总表", summary_, "Q_GHZ",
                                 sqlOf(&SpcgtjSummarySql), "商品采购汇总表"));
    panel_->addView(StatListView("rbClass", "商品采购分类统计表", classes_, "Q_GHZ2",
                                 sqlOf(&SpcgtjClassSql), "商品采购分类汇总表"));
    // Chart and class table use the same query, Q_GHZ2, so running either one replaces the rows of
    // the other.
    const StatClassChart chart = MakeStatClassChart("Q_GHZ2");
    bar_ = chart.bar;
    pie_ = chart.pie;
    chart_ = chart.chart;
    panel_->addView(StatChartView("商品采购额分类图表显示", chart.page, [this](const BillQuery& q) {
        Params p;
        const QString sql = SpcgtjClassSql(input(q), &p);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GHZ2"), sql, p);
    }));
    // The chart is titled once its query is recorded, with that query's period.
    connect(panel_, &BillQueryPanel::queried, this, [this] {
        if (panel_->view() == Chart) drawChart();
    });

    auto* buttons = new QHBoxLayout;
    const StatButtons b = AddStatButtons(buttons, QStringLiteral("高级查找"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(panel_, 1);
    lay->addWidget(status_);
    // The class list opens over the statistics at their left, below the class box.
    new PanelOver(classPanel_->panel, panel_, PanelSide::Left, classField_);
    resize(1000, 640);

    connect(b.run, &QPushButton::clicked, this, &TF_Spcgtj::runStatistics);
    connect(b.view, &QPushButton::clicked, this, &TF_Spcgtj::viewBill);
    connect(b.print, &QPushButton::clicked, this, &TF_Spcgtj::printList);
    connect(b.exportButton, &QPushButton::clicked, this, &TF_Spcgtj::exportList);
    connect(b.search, &QPushButton::clicked, this, &TF_Spcgtj::advancedSearch);
    connect(b.quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(detail_, &DataGrid::rowActivated, this, &TF_Spcgtj::viewBill);
    connect(classPanel_->ok, &QPushButton::clicked, this, &TF_Spcgtj::chooseClass);
    connect(bar_, &QRadioButton::clicked, this, &TF_Spcgtj::drawChart);
    connect(pie_, &QRadioButton::clicked, this, &TF_Spcgtj::drawChart);
    // An advanced search narrows one run only.
    connect(panel_, &BillQueryPanel::queried, this, [this] { filter_ = {}; });
}

// Defined here, where ClassPanel is a complete type, as deleting it through its smart pointer
// requires.
TF_Spcgtj::~TF_Spcgtj() = default;

// Besides collecting the conditions this rewrites the status line, so it is meant to be called for
// a run, not just to look at the values.
SpcgtjInput TF_Spcgtj::input(const BillQuery& q) {
    SpcgtjInput in;
    in.period = {q.date1, q.date2};
    // The "all classes" caption and an empty field both give an empty class code; otherwise the
    // code comes from classBox_, not from the shown name.
    const bool allClasses = classField_->text() == kAllClasses || classField_->text().isEmpty();
    in.classCode = allClasses ? QString() : classBox_.key();
    in.goodsText = q.key;
    // The class table and the chart run without the advanced filter, and since the status line is
    // built from in.filter, it names no filter there either.
    const bool filtered = panel_->view() == Detail || panel_->view() == Summary;
    if (filtered) in.filter = filter_;
    status_->setText(StatFilterStatus(
        {{QStringLiteral("商品类别"), allClasses ? QString() : classField_->text()},
         {QStringLiteral("商品"), in.goodsText.trimmed()},
         {QStringLiteral("供货商"),
          in.filter.supplierCode.isEmpty() ? in.filter.supplierText : in.filter.supplierCode},
         {QStringLiteral("经办人"), in.filter.user},
         {QStringLiteral("单据"), in.filter.billKind},
         {QStringLiteral("仓库"), in.filter.warehouse}}));
    return in;
}

// Puts every condition back to its start value and only then runs the query, once, so no leftover
// class, key or filter gets into the first list.
void TF_Spcgtj::Activate() {
    activating_ = true;
    filter_ = {};
    classPanel_->panel->hide();
    panel_->showView(Detail);
    SetMonthToToday(panel_);
    panel_->keyEdit()->clear();
    classBox_.clear();
    classField_->setText(kAllClasses);
    // setChecked does not emit clicked, so no chart is drawn from this line.
    bar_->setChecked(true);
    classPanel_->tree->reload();
    // The first node can be selected only after the reload has filled the tree.
    classPanel_->tree->selectNode(0);
    panel_->runQuery();
    activating_ = false;
}

// Empties the queries on closing; Activate fills the list again.
void TF_Spcgtj::done(int r) {
    for (const char* q : {"Q_GClass5", "Q_GList10", "Q_GHZ", "Q_GHZ2"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

// The press is passed on to the base class after the panel is shown, so the field still handles it
// as usual.
bool TF_Spcgtj::eventFilter(QObject* watched, QEvent* event) {
    if (watched == classField_ && event->type() == QEvent::MouseButtonPress)
        classPanel_->panel->show();
    return StatWindow::eventFilter(watched, event);
}

void TF_Spcgtj::runStatistics() {
    panel_->runQuery();
}

// Stores code and name together before the run, because input() reads both. The run stays in
// whichever view is open.
void TF_Spcgtj::chooseClass() {
    classBox_.take(TreeClassSn(classPanel_->tree), classPanel_->chosenName());
    classPanel_->panel->hide();
    runStatistics();
}

void TF_Spcgtj::advancedSearch() {
    // In the other two views input() would ignore the filter, so the dialog is not offered there.
    if (panel_->view() != Detail && panel_->view() != Summary) return;
    // dialogResult is shared between dialogs. It is emptied first so that an older result cannot
    // pass for an acceptance; if it is still empty after the dialog closes, the user gave up and
    // filter_ stays untouched.
    dialogResult.clear();
    if (!F_Spcgtj_Cx) F_Spcgtj_Cx = new TF_Spcgtj_Cx(this);
    ShowModal(F_Spcgtj_Cx);
    if (dialogResult.isEmpty()) return;
    dialogResult.clear();
    // A supplier taken from the dialog's list wins over its typed text.
    filter_.supplierCode = F_Spcgtj_Cx->partnerCode();
    filter_.supplierText = SanitizeSqlText(F_Spcgtj_Cx->partnerEdit()->text().trimmed());
    filter_.user = F_Spcgtj_Cx->salesmanName();
    filter_.billKind = F_Spcgtj_Cx->billKind();
    filter_.warehouse = F_Spcgtj_Cx->warehouseKey();
    // The queried signal of this run clears filter_ again. Searching for one supplier and then
    // pressing the run button thus lists all suppliers once more.
    runStatistics();
}

void TF_Spcgtj::viewBill() {
    // Only the detail rows stand for a single bill; the sums have no number to preview.
    if (panel_->view() != Detail) return;
    const int row = detail_->currentRow();
    if (row < 0) return;
    auto text = [&](const char* f) { return detail_->value(row, QLatin1String(f)).toString(); };
    StatPreviewBill({text("gl_djh"), text("ck_name"), text("gl_kdrq"), text("u_name")}, this);
}

void TF_Spcgtj::printList() {
    if (panel_->view() == Chart) return;
    panel_->printList();
}

void TF_Spcgtj::exportList() {
    if (panel_->view() == Chart) return;
    // The grid is picked by view number, and the chart view, which has no list, has already
    // returned above.
    panel_->grid(panel_->view())->exportToXls();
}

// Called after a chart query and on a click of the bar or pie button. A click redraws the rows
// already loaded without a new query.
void TF_Spcgtj::drawChart() {
    // Titled with the query the chart's rows came from.
    const ReportHeading& h = panel_->listHeading();
    ChartOptions o;
    o.title = QStringLiteral("分类采购额(") + h.period() + QLatin1Char(')');
    o.valueAxisTitle = QStringLiteral("采购额(元)");
    o.showLegend = false;
    o.showValues = true;
    chart_->draw(pie_->isChecked() ? ChartKind::Pie : ChartKind::Bar, chart_->valueColumns(), o);
}

}  // namespace jxc
