/*
 * Lets the user query posted sales bills as bills with lines, totals per goods item, movement rows
 * or a daily chart, and hand bills or single lines over to a customer return. The constructor
 * gives the panel a statement builder for each list and an open callback for the chart; the panel
 * calls them with the user's query. The chart keeps its own goods item and content and redraws
 * from one named model. Returns go through the SalesQueryDoors callbacks. RegisterXsdjcx has to
 * run before EnsureXsdjcx creates the window, because the constructor tests whether search is set.
 */
#include "xsdjcx.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "panel_over.h"
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "spxs_print.h"
#include "tips.h"
#include "xsth_query.h"
#include "xsth_search.h"

namespace jxc {

using namespace bill_window;

TF_Xsdjcx* F_Xsdjcx = nullptr;

namespace {

const QString kNoReturnWindow = QStringLiteral("顾客退货窗口暂不可用，不能退货！");

QString rowText(const DataGrid* g, const char* field) {
    return BillQueryPanel::rowText(g, field);
}

// The chart's contents and the column each plots.
const char* const kContents[] = {"销售总金额", "销售总数量", "销售总利润"};
// Runs parallel to kContents: redrawChart picks the column by the box's index, so index 2,
// "销售总利润", plots xslr. Both lists must keep the same order and length.
const char* const kContentColumns[] = {"xsje", "xssl", "xslr"};

}  // namespace

// The views are added as bills, totals, details and chart. setView and view() cast between the
// panel's index and View, so this order has to agree with the enum.
TF_Xsdjcx::TF_Xsdjcx(QWidget* parent)
    : BillQueryWindow(QStringLiteral("F_Xsdjcx"), QStringLiteral("销售单据查询"),
                      QStringLiteral("按客户/单据号查询："), static_cast<bool>(search), parent) {
    // "单据表": the sales bills and the lines of the current one.
    lsxsd_ = PostedBillsGrid({"gridLsxsd", "Q_Lsxsd", "gl_djh", "ls_xsrq", "kh_name", "客户名称",
                              "ls_yfje", "应收金额", "ls_sfje", "实收金额", "ls_yhje", "gl_djh2",
                              "ls_note", "ls_th", "销售单"});
    lsxssp2_ = PostedBillLinesGrid("gridLsxssp2", "Q_Lsxssp2", "ls_dj", "ls_sl", "ls_zje");
    panel()->setKeyLookup(PartnerKind::Customer().lookup());
    // The builder reads match_ when the query runs, not when it is handed over. That lets
    // detailSearch change how the keyword is matched for a single run.
    panel()->addBillsView(
        lsxsd_, "Q_Lsxsd",
        [this](const BillQuery& q, Params* p) { return SaleBillsSql(q, match_, p); }, "gl_djh",
        "kh_name", lsxssp2_, "Q_Lsxssp2", &SaleBillLinesSql, "单据详细信息：", "商品销售单据表");

    // "汇总表": the goods sold and the sales movements of the current item.
    gList_ = NamedQueryGrid("gridGList", "Q_GList");
    AddQueryColumns(gList_, {{"ghs_name", "客户名称", 130, QueryColumn::Text},
                             {"gl_djh", "单据号", 120, QueryColumn::Text},
                             {"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                             {"g_sn", "商品编号", 80, QueryColumn::Text},
                             {"g_name", "商品名称", 130, QueryColumn::Text},
                             {"gl_dj", "单价", 70, QueryColumn::Money},
                             {"gl_sl", "数量", 70, QueryColumn::Quantity},
                             {"gl_zje", "总金额", 90, QueryColumn::Money},
                             {"dw_name", "单位", 45, QueryColumn::Text},
                             {"gg_name", "规格型号", 80, QueryColumn::Text},
                             {"color_name", "颜色", 50, QueryColumn::Text},
                             {"ck_name", "仓库名称", 80, QueryColumn::Text},
                             {"u_name", "经办人", 70, QueryColumn::Text}});
    AddSumFooters(gList_, "单据合计：", {"gl_sl", "gl_zje"});
    gList_->setFooter(QStringLiteral("gl_djh"), FooterItem::Count(QString()));
    gxsHz_ = panel()->addSummaryView(
        "gridGXsHZ", "Q_GXsHZ",
        [this](const BillQuery& q, Params* p) { return SaleGoodsSummarySql(q, match_, p); },
        {"sl", "zje", "g_kc"}, gList_, "Q_GList", &SaleGoodsMovementsSql, "单据详细信息：",
        "商品销售总表");

    // "明细表": the sales movement rows with their profit.
    gList2_ = NamedQueryGrid("gridGList2", "Q_GList2");
    AddQueryColumns(gList2_, {{"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                              {"gl_djh", "单据号", 120, QueryColumn::Text},
                              {"gl_djh2", "原始单据号", 90, QueryColumn::Text},
                              {"g_sn", "商品编号", 80, QueryColumn::Text},
                              {"g_name", "商品名称", 130, QueryColumn::Text},
                              {"gl_dj", "单价", 70, QueryColumn::Money},
                              {"gl_sl", "数量", 70, QueryColumn::Quantity},
                              {"gl_zje", "总金额", 90, QueryColumn::Money},
                              {"lr", "利润", 90, QueryColumn::Money},
                              {"lrl", "利润率", 70, QueryColumn::Percent},
                              {"dw_name", "单位", 45, QueryColumn::Text},
                              {"gg_name", "规格型号", 80, QueryColumn::Text},
                              {"color_name", "颜色", 50, QueryColumn::Text},
                              {"ck_name", "仓库", 80, QueryColumn::Text},
                              {"u_name", "经办人", 70, QueryColumn::Text},
                              {"ghs_name", "客户名称", 130, QueryColumn::Text}});
    // The rate lrl gets no sum, since rows of 20% and 30% do not make 50%; the profit amount lr
    // can be added.
    AddSumFooters(gList2_, "记录数：", {"gl_sl", "gl_zje", "lr"});
    panel()->addDetailsView(
        gList2_, "Q_GList2",
        [this](const BillQuery& q, Params* p) { return SaleMovementsSql(q, match_, p); },
        "商品销售明细表");

    // "日销售统计图": the options, the goods chooser and the chart.
    auto* chartPage = new QWidget;
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("统计商品：")));
    chartGoods_ = new QLineEdit;
    chartGoods_->setObjectName(QStringLiteral("tgoods"));
    chartGoodsBox_.attach(chartGoods_);
    options->addWidget(chartGoods_);
    QPushButton* btnGoods = button(options, "btnGoodsSele", QStringLiteral("..."));
    options->addWidget(new QLabel(QStringLiteral("显示内容：")));
    chartContent_ = new QComboBox;
    chartContent_->setObjectName(QStringLiteral("comContent"));
    // The first addItem already makes index 0 current and emits the change. Nothing listens yet:
    // redrawChart is connected only after chart_ exists.
    for (const char* c : kContents) chartContent_->addItem(QString::fromUtf8(c));
    options->addWidget(chartContent_);
    chartCurve_ = new QRadioButton(QStringLiteral("以曲线图显示"));
    chartCurve_->setObjectName(QStringLiteral("rbCurve"));
    chartBars_ = new QRadioButton(QStringLiteral("以柱形图显示"));
    chartBars_->setObjectName(QStringLiteral("rbBars"));
    chartBars_->setChecked(true);
    options->addWidget(chartCurve_);
    options->addWidget(chartBars_);
    choiceGroup(chartPage, {chartCurve_, chartBars_});
    options->addStretch();
    chartLay->addLayout(options);

    chooser_ = new QFrame;
    chooser_->setObjectName(QStringLiteral("pnlGoods"));
    auto* chooserLay = new QVBoxLayout(chooser_);
    goodsCx_ = NamedQueryGrid("gridGoodsCX", "Q_GoodsCX");
    AddQueryColumns(goodsCx_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                               {"g_name", "商品名称", 140, QueryColumn::Text},
                               {"gc_name", "商品类别", 90, QueryColumn::Text},
                               {"dw_name", "单位", 45, QueryColumn::Text},
                               {"gg_name", "规格型号", 80, QueryColumn::Text},
                               {"color_name", "颜色", 50, QueryColumn::Text},
                               {"g_sccs", "生产厂商", 100, QueryColumn::Text},
                               {"g_bz", "备注", 120, QueryColumn::Text}});
    chooserLay->addWidget(goodsCx_);
    auto* chooserButtons = new QHBoxLayout;
    chooserButtons->addStretch();
    QPushButton* btnChoose = button(chooserButtons, "btnGoodsOk", QStringLiteral("确定(F5)"));
    QPushButton* btnChooserExit =
        button(chooserButtons, "btnGoodsExit", QStringLiteral("退出(Esc)"));
    chooserLay->addLayout(chooserButtons);
    chooser_->hide();

    // Emptied so that the chart starts without rows. openChart and chartOn refill the model under
    // the same name, so chart_ keeps it and needs only a redraw.
    QueryModel("Q_ChartXsdjcs")->clear();
    ChartOptions chartOptions;
    chartOptions.title = QStringLiteral("日销售统计图");
    chart_ = new ChartView(ChartKind::Bar, QueryModel("Q_ChartXsdjcs"), QStringLiteral("ls_xsrq"),
                           {QStringLiteral("xssl")}, chartOptions);
    chart_->setObjectName(QStringLiteral("chartXs"));
    chartLay->addWidget(chart_, 1);
    // The goods list hangs over the chart from the goods box.
    (new PanelOver(chooser_, chartPage, PanelSide::Below, chartGoods_))
        ->setExitButton(btnChooserExit);
    BillQueryView chartView;
    chartView.radioName = "rbChart";
    chartView.radioText = "日销售统计图";
    chartView.page = chartPage;
    chartView.open = [this](const BillQuery& q) { openChart(q); };
    panel()->addView(std::move(chartView));

    // Right-click menus: off while the bill grid (the line grid) is empty.
    addReturnMenus({lsxsd_, gxsHz_}, lsxsd_, lsxssp2_);
    setExport(static_cast<int>(View::Bills), lsxsd_, QStringLiteral("销售单据表(&Y)"), lsxssp2_,
              QStringLiteral("单据的详细信息(&Z)"));
    setExport(static_cast<int>(View::Summary), gxsHz_, QStringLiteral("汇总表(&Y)"), gList_,
              QStringLiteral("商品销售明细表(&Z)"));
    setExport(static_cast<int>(View::Details), gList2_);
    connect(lsxsd_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });

    // The chart's options and its goods chooser.
    connect(chartContent_, &QComboBox::currentIndexChanged, this, [this] { redrawChart(); });
    // One connection covers both buttons, because choosing bars switches the curve button off and
    // that is reported here too. Connecting both would draw twice.
    connect(chartCurve_, &QRadioButton::toggled, this, [this] { redrawChart(); });
    const auto filterGoods = [this] {
        Params p;
        try {
            const QString sql = ChartGoodsSql(chartGoods_->text(), &p);
            // The returned model is not needed here, since goodsCx_ was created on the query name
            // Q_GoodsCX.
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsCX"), sql, p);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        chooser_->show();
    };
    connect(btnGoods, &QPushButton::clicked, this, filterGoods);
    // textEdited reports typing only, so text set by the program, as when an item is chosen or the
    // box is cleared, does not open the chooser again.
    connect(chartGoods_, &QLineEdit::textEdited, this, filterGoods);
    // An edit drops the goods item taken into the box: the chart goes back to all goods.
    connect(chartGoods_, &QLineEdit::textEdited, this, [this] {
        // Only the first edit after a choice queries. With A01 charted, a keystroke makes key()
        // differ, chartOn empties chartGoodsSn_, and further keystrokes fail the first test.
        if (!chartGoodsSn_.isEmpty() && chartGoodsBox_.key() != chartGoodsSn_) chartOn(QString());
    });
    const auto choose = [this] {
        // Without a current row the first match is taken, so a list narrowed to one item needs no
        // selecting. An empty list gives a negative row and nothing happens.
        const int row = goodsCx_->currentRow() >= 0 ? goodsCx_->currentRow() : goodsCx_->firstRow();
        if (row < 0) return;
        chooseChartGoods(ValueText(goodsCx_->value(row, QStringLiteral("g_sn"))),
                         ValueText(goodsCx_->value(row, QStringLiteral("g_name"))));
    };
    connect(btnChoose, &QPushButton::clicked, this, choose);
    connect(goodsCx_, &DataGrid::rowActivated, this, choose);
    connect(btnChooserExit, &QPushButton::clicked, chooser_, &QWidget::hide);
    // Bound to the chooser and its children, so this shortcut fires only while the focus is inside
    // the panel.
    auto* f5 =
        new QShortcut(QKeySequence(Qt::Key_F5), chooser_, choose, Qt::WidgetWithChildrenShortcut);
    f5->setEnabled(true);
}

void TF_Xsdjcx::Activate() {
    // The chart back on all goods, "销售总数量", as bars.
    chooser_->hide();
    chartGoodsBox_.clear();
    // Cleared together with the box: a code left here would make the next keystroke look like the
    // loss of a chosen item and start a chart query.
    chartGoodsSn_.clear();
    {
        // Each of these changes could redraw through its connection. The blockers hold the signals
        // back until the closing brace, and one redraw follows.
        const QSignalBlocker a(chartContent_), b(chartCurve_), c(chartBars_);
        chartContent_->setCurrentIndex(1);  // "销售总数量"
        chartBars_->setChecked(true);
    }
    redrawChart();
    openPlain(QStringLiteral("spxs"), currentCustomerCode);
}

// returnWholeBill turns the chart view away silently, so the button gives the reason here first.
void TF_Xsdjcx::wholeBillPressed() {
    if (view() == View::Chart) {
        Prompt::Info(QStringLiteral("请在单据表界面完成退货操作！"), this);
        return;
    }
    returnWholeBill();
}

void TF_Xsdjcx::setView(View view) {
    panel()->setView(static_cast<int>(view));
}

TF_Xsdjcx::View TF_Xsdjcx::view() const {
    return static_cast<View>(panel()->view());
}

DataGrid* TF_Xsdjcx::grid(View view) const {
    return view == View::Chart ? nullptr : panel()->grid(static_cast<int>(view));
}

void TF_Xsdjcx::detailSearch() {
    if (!search || view() == View::Chart) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const BillQuery q = panel()->takeSearch(*choice);
    // Holds for this one run: the builders read match_ while open is working. It has to be back at
    // Query afterwards, or the next ordinary query would match its keyword in the search window's
    // way.
    match_ = SalesKeyMatch::SearchAsTyped;
    panel()->open(q);
    match_ = SalesKeyMatch::Query;
}

void TF_Xsdjcx::openChart(const BillQuery& q) {
    // A new search charts all goods again. A DbError goes to the panel, which shows it and
    // keeps the query the chart was drawn for.
    Params p;
    const QString sql = DailySalesChartSql(q, QString(), &p);
    // The goods box and chartGoodsSn_ are cleared only once this call has returned. If it throws,
    // they still name the item the old chart was drawn for.
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartXsdjcs"), sql, p);
    chartGoodsBox_.clear();
    chartGoodsSn_.clear();
    redrawChart();
}

// The edit handler compares the box's key with chartGoodsSn_, so both need the same code: the box
// gets it through take, the field through chartOn.
void TF_Xsdjcx::chooseChartGoods(const QString& goodsSn, const QString& goodsName) {
    chartGoodsBox_.take(goodsSn, goodsName);
    chooser_->hide();
    chartOn(goodsSn);
}

void TF_Xsdjcx::chartOn(const QString& goodsSn) {
    // The days of the query the chart view last ran, whatever the date boxes show now.
    Params p;
    try {
        const QString sql = DailySalesChartSql(panel()->queriedWith(), goodsSn, &p);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartXsdjcs"), sql, p);
        // Set only after the query succeeded, so on failure the field goes on naming the item
        // charted before. An empty code stands for all goods.
        chartGoodsSn_ = goodsSn;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    redrawChart();
}

// A text that is not in the list leaves the selection as it was. A real change already redraws
// through its signal; the explicit call covers a content that was selected before.
void TF_Xsdjcx::setChartContent(const QString& content) {
    chartContent_->setCurrentText(content);
    redrawChart();
}

void TF_Xsdjcx::setChartCurve(bool curve) {
    (curve ? chartCurve_ : chartBars_)->setChecked(true);
    redrawChart();
}

// Draws from the rows already in the model. Index 2 with the curve button off gives bars of xslr,
// the axis title "销售总利润" and the values shown; a curve is drawn without values.
void TF_Xsdjcx::redrawChart() {
    // The index is -1 when nothing is selected; qMax turns that into 0, because a negative index
    // would read outside kContentColumns.
    const int content = qMax(0, chartContent_->currentIndex());
    ChartOptions o;
    o.title = QStringLiteral("日销售统计图");
    o.valueAxisTitle = chartContent_->currentText();
    o.showLegend = false;
    o.showValues = !chartCurve_->isChecked();
    chart_->draw(chartCurve_->isChecked() ? ChartKind::Line : ChartKind::Bar,
                 {QLatin1String(kContentColumns[content])}, o);
}

// Each list view answers from a grid whose rows carry a bill number, hence gList_ and not the
// totals. The chart gives an empty string, which returnWholeBill takes as nothing to return.
QString TF_Xsdjcx::rowBillNo() const {
    switch (view()) {
        case View::Bills:
            return rowText(lsxsd_, "gl_djh");
        case View::Summary:
            return rowText(gList_, "gl_djh");
        case View::Details:
            return rowText(gList2_, "gl_djh");
        case View::Chart:
            break;
    }
    return {};
}

BillHeader TF_Xsdjcx::postedHeader(const QString& billNo) const {
    return PostedSaleHeader(billNo);
}

Report TF_Xsdjcx::billReport(const BillHeader& bill) const {
    return SalesBillReport(bill, SalesPrintLinesSql());
}

// Both callbacks are tested before anything is handed over. With returnSale alone, a return could
// be filled that this window has no means to show.
bool TF_Xsdjcx::doorsOpen() {
    if (SalesQueryDoors::returnSale && SalesQueryDoors::showReturnWindow) return true;
    Prompt::Info(kNoReturnWindow, this);
    return false;
}

// Checks in turn that a bill is current, the callbacks are set, the sale can be read and no
// refusal applies. A failed check returns false and keeps this query open; a completed hand-over
// closes it.
bool TF_Xsdjcx::returnWholeBill() {
    if (view() == View::Chart) return false;
    const QString no = rowBillNo();
    if (no.isEmpty()) return false;
    if (!doorsOpen()) return false;
    SaleReturnSource source;
    try {
        source = ReadSaleReturnSource(no);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    if (const QString refusal = WholeSaleReturnRefusal(source); !refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return false;
    }
    // Line id 0 asks for the whole bill, where returnLine passes an id above 0. The number comes
    // from the source just read and checked.
    if (!SalesQueryDoors::returnSale(source.saleNo, 0)) return false;
    finishSaleHandOver(true);
    return true;
}

bool TF_Xsdjcx::returnLine() {
    if (view() != View::Bills || lsxssp2_->currentRow() < 0) return false;
    const QString no = rowText(lsxsd_, "gl_djh");
    const qint64 lineId =
        lsxssp2_->value(lsxssp2_->currentRow(), QStringLiteral("id")).toLongLong();
    // A missing or non-numeric id becomes 0, which would ask returnSale for the whole bill, so it
    // is stopped here. doorsOpen comes last so that its message appears only when a line has been
    // chosen.
    if (no.isEmpty() || lineId <= 0 || !doorsOpen()) return false;
    if (!SalesQueryDoors::returnSale(no, lineId)) return false;
    // The notice slides by without a box to click away.
    ShowTip(QStringLiteral("该商品信息已成功添加到\n\n当前退货单中。"));
    finishSaleHandOver(false);
    return true;
}

// Both callers have passed doorsOpen by now, so showReturnWindow is set when the lambda calls it.
void TF_Xsdjcx::finishSaleHandOver(bool closeAfter) {
    // A whole bill closes this query, one line keeps it open.
    finishHandOver(closeAfter, QStringLiteral("xsth"), [] { SalesQueryDoors::showReturnWindow(); });
}

// The first call creates the window without a parent; later calls return the same one with the
// state it was left in, which Activate resets.
TF_Xsdjcx* EnsureXsdjcx() {
    if (!F_Xsdjcx) F_Xsdjcx = new TF_Xsdjcx();
    return F_Xsdjcx;
}

// Both queries use the same search window and pass a name that tells them apart. EnsureXsthSearch
// is called inside the lambdas, so registering does not yet ask for that window.
void RegisterXsdjcx() {
    TF_Xsdjcx::search = [] { return RunBillSearch(EnsureXsthSearch(), QStringLiteral("xsdjcx")); };
    CustomerReturnQueryTab::search = [] {
        return RunBillSearch(EnsureXsthSearch(), QStringLiteral("xsth"));
    };
}

}  // namespace jxc
