/*
 * Runs the salesman sales statistics window, whose first tab lists bills, a goods summary and
 * sales lines, and whose second tab shows totals per salesman as a table or a bar chart. On the
 * first tab a query passes from the panel through input(), which merges the salesman box, the name
 * handed over at opening and the search dialog's choices, into an SQL builder. On the second tab
 * table and chart share the dataset Q_Xstj5, and the current salesman decides which customers are
 * loaded. Activate fills the first tab's box and starts its first query; prints and customer rows
 * follow the heading recorded with the last query, not the boxes.
 */
#include "ywyxstj.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "query_grids.h"
#include "ywycgtj_logic.h"

namespace jxc {

TF_Ywyxstj* F_Ywyxstj = nullptr;
// Stays null until search() is first used, which creates the dialog and shows the same one again
// on later calls.
TF_Ywyxstj_Cx* F_Ywyxstj_Cx = nullptr;

using namespace bill_window;

namespace {
// Text of the entry for everybody. The code recognises that entry by its index 0, not by this
// text.
const QString kAllStaff = QStringLiteral("所有员工");
// The values follow the order of the addView calls on panel_ and also index the titles in
// listReport, so a new or moved view means changing all three places.
enum View { Bills, Goods, SalesLines };
// Follows the order in which the views are added to perf_. The underscore keeps the second name
// apart from the ChartView class used below.
enum PerfView { Table, ChartView_ };

}  // namespace

// Only sets up the shared search dialog with its captions and bill kinds. The choices are read
// back in search() after it closes.
TF_Ywyxstj_Cx::TF_Ywyxstj_Cx(QWidget* parent)
    : StatSearchDialog(QStringLiteral("F_Ywyxstj_Cx"), QStringLiteral("查询"),
                       {true,
                        QStringLiteral("客户名称："),
                        {},
                        {},
                        QStringLiteral("仓库名称："),
                        QStringLiteral("单据类型："),
                        {QStringLiteral("所有单据"), QStringLiteral("销售单"),
                         QStringLiteral("退货单"), QStringLiteral("付款单")}},
                       parent) {}

// Builds both tabs and connects them, but runs no query: the salesman boxes are still empty here
// and are filled in Activate and resetPerformance.
TF_Ywyxstj::TF_Ywyxstj(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Ywyxstj"));
    setWindowTitle(QStringLiteral("业务员销售统计"));

    // First page.
    panel_ = MakeStatPanel(QStringLiteral("查询日期："), QString());
    panel_->topBar()->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    salesman_ = new QComboBox;
    salesman_->setObjectName(QStringLiteral("comYwy"));
    panel_->topBar()->addWidget(salesman_);
    bills_ = NamedQueryGrid("gridBills", "Q_Xstj");
    // Rows are read as they are needed, so sums over the loaded rows would fall short. The view
    // therefore also gets YwyxstjBillsCountSql below.
    bills_->setReadOnDemand(true);
    // The names are fields of the select behind Q_Xstj. Some are used again by name: djh for the
    // bill lines, uname for grouping the print, and djh, ckname, rq and uname for the preview.
    AddQueryColumns(bills_, {{"djh", "单据号", 120, QueryColumn::Text},
                             {"rq", "开单日期", 85, QueryColumn::Text},
                             {"uname", "业务员", 70, QueryColumn::Text},
                             {"ckname", "仓库名称", 80, QueryColumn::Text},
                             {"fktype", "单据说明", 80, QueryColumn::Text},
                             {"yfje", "应付金额", 90, QueryColumn::Money},
                             {"sfje", "实付金额", 90, QueryColumn::Money},
                             {"lr", "利润", 80, QueryColumn::Money},
                             {"lrl", "毛利率(%)", 70, QueryColumn::Percent},
                             {"aname", "操作员", 70, QueryColumn::Text},
                             {"khname", "客户名称", 120, QueryColumn::Text},
                             {"dnote", "备注", 120, QueryColumn::Text}});
    AddSumFooters(bills_, "单据合计：", {"sfje", "yfje", "lr"});
    lines_ = StatBillLinesGrid("gridLines", "Q_Xstj1");
    goods_ = NamedQueryGrid("gridGoods", "Q_Xstj2");
    AddQueryColumns(goods_, {{"g_name", "商品名称", 120, QueryColumn::Text},
                             {"dw_name", "单位", 50, QueryColumn::Text},
                             {"sl", "销售数量", 80, QueryColumn::Quantity},
                             {"zje", "销售总金额", 90, QueryColumn::Money},
                             {"lr", "利润", 80, QueryColumn::Money},
                             {"g_kc", "库存数量", 80, QueryColumn::Quantity},
                             {"gg_name", "规格型号", 80, QueryColumn::Text},
                             {"color_name", "颜色", 50, QueryColumn::Text},
                             {"g_sccs", "生产厂商", 100, QueryColumn::Text},
                             {"g_bz", "备注", 100, QueryColumn::Text}});
    AddSumFooters(goods_, "合计：", {"lr", "g_kc", "zje"});
    itemLines_ = NamedQueryGrid("gridItemLines", "Q_Xstj3");
    itemLines_->setReadOnDemand(true);
    AddQueryColumns(itemLines_, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                                 {"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                                 {"dw_name", "单位", 50, QueryColumn::Text},
                                 {"gl_dj", "单价", 80, QueryColumn::Money},
                                 {"gl_sl", "数量", 70, QueryColumn::Quantity},
                                 {"gl_zje", "总金额", 90, QueryColumn::Money},
                                 {"gl_lr", "利润", 80, QueryColumn::Money},
                                 {"gg_name", "规格型号", 80, QueryColumn::Text},
                                 {"color_name", "颜色", 50, QueryColumn::Text},
                                 {"ghs_name", "客户名称", 120, QueryColumn::Text}});
    AddSumFooters(itemLines_, "单据合计：", {"gl_sl", "gl_zje", "gl_lr"});
    salesLines_ = NamedQueryGrid("gridSalesLines", "Q_Xstj4");
    // As with the bills, reading on demand is paired with a count query,
    // YwyxstjSalesLinesCountSql, when the view is added.
    salesLines_->setReadOnDemand(true);
    AddQueryColumns(salesLines_, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                                  {"gl_kdrq", "销售日期", 85, QueryColumn::Text},
                                  {"g_sn", "商品编号", 80, QueryColumn::Text},
                                  {"g_name", "商品名称", 120, QueryColumn::Text},
                                  {"dw_name", "单位", 50, QueryColumn::Text},
                                  {"gl_dj", "单价", 80, QueryColumn::Money},
                                  {"gl_sl", "数量", 70, QueryColumn::Quantity},
                                  {"gl_zje", "总金额", 90, QueryColumn::Money},
                                  {"gl_lr", "利润", 80, QueryColumn::Money},
                                  {"lrl", "毛利率(%)", 70, QueryColumn::Percent},
                                  {"gg_name", "规格型号", 80, QueryColumn::Text},
                                  {"ghs_name", "客户名称", 120, QueryColumn::Text}});
    AddSumFooters(salesLines_, "记录数：", {"gl_sl", "gl_zje", "gl_lr"});
    AddExportMenus({bills_, goods_, salesLines_});

    // Turns a plain SQL builder into the callback a view expects. input() is called each time SQL
    // is made, so the boxes and filters count as they stand at that moment, and the status line is
    // refreshed along with it.
    auto sqlOf = [this](QString (*make)(const YwyxstjInput&, Params*)) {
        return [this, make](const BillQuery& q, Params* p) { return make(input(q), p); };
    };
    // Each list prints under the salesman of the query that filled it.
    auto named = [this](BillQueryView v) {
        // The name is stored under the key "salesman", which listReport reads back for the title;
        // both places must use the same key.
        v.listVariables = [this](ReportHeading* h) {
            h->set(QStringLiteral("salesman"), salesman_->currentText());
        };
        return v;
    };
    panel_->addView(named(
        StatCounted(StatListView(
                        "rbBills", "销售单据表", bills_, "Q_Xstj", sqlOf(&YwyxstjBillsSql),
                        "销售明细单据表", lines_, "Q_Xstj1",
                        [this](const BillQuery&, Params* p) {
                            // The lines depend only on the number of the current bill, so the
                            // query's period and filters are ignored: a bill is shown with its
                            // lines whole.
                            return StatBillLinesSql(BillQueryPanel::rowText(bills_, "djh"), p);
                        },
                        "lblBill", StatBillCaption(bills_, "djh", "uname", "khname")),
                    sqlOf(&YwyxstjBillsCountSql))));
    panel_->addView(named(StatListView(
        "rbGoods", "销售商品汇总", goods_, "Q_Xstj2", sqlOf(&YwyxstjGoodsSql), "商品销售汇总表",
        itemLines_, "Q_Xstj3",
        [this](const BillQuery&, Params* p) {
            // g_sn is not among the columns of goods_, yet it is read from its row. The goods
            // select has to keep returning it.
            return YwyxstjItemLinesSql(BillQueryPanel::rowText(goods_, "g_sn"), p);
        },
        "lblGoods",
        [this]() -> QString {
            return QStringLiteral("商品销售明细：") + BillQueryPanel::rowText(goods_, "g_name");
        })));
    // This view has no lower grid, as each of its rows is already a single goods line.
    panel_->addView(
        named(StatCounted(StatListView("rbSalesLines", "销售商品明细", salesLines_, "Q_Xstj4",
                                       sqlOf(&YwyxstjSalesLinesSql), "商品销售明细表"),
                          sqlOf(&YwyxstjSalesLinesCountSql))));

    auto* buttons = new QHBoxLayout;
    const StatButtons b = AddStatButtons(buttons, QStringLiteral("查询"));
    auto* page1 = new QWidget;
    auto* page1Lay = new QVBoxLayout(page1);
    page1Lay->addLayout(buttons);
    page1Lay->addWidget(panel_, 1);

    // Second page: the totals per salesman with his customers, or the chart.
    perf_ = MakeStatPanel(QStringLiteral("查询日期："), QString());
    perf_->topBar()->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    perfSalesman_ = new QComboBox;
    perfSalesman_->setObjectName(QStringLiteral("comYwy2"));
    perf_->topBar()->addWidget(perfSalesman_);
    // Besides the visible columns the rows must carry u_sn, which fillCustomers uses as the key
    // for the customers.
    totals_ = NamedQueryGrid("gridTotals", "Q_Xstj5");
    AddQueryColumns(totals_, {{"u_name", "业务员名称", 100, QueryColumn::Text},
                              {"yfje", "销售金额", 100, QueryColumn::Money},
                              {"thje", "退货金额", 100, QueryColumn::Money},
                              {"hjje", "合计金额", 100, QueryColumn::Money},
                              {"sfje", "已回收金额", 100, QueryColumn::Money},
                              {"wfje", "未回收金额", 100, QueryColumn::Money},
                              {"u_tc", "提成比例", 90, QueryColumn::Text},
                              {"tcje", "提成金额", 100, QueryColumn::Money}});
    // Bands refer to columns by field name, so renaming a field above means renaming it here. The
    // salesman's name stands under a band without a caption.
    totals_->setBands(
        {{QString(), {QStringLiteral("u_name")}},
         {QStringLiteral("销售商品往来金额"),
          {QStringLiteral("yfje"), QStringLiteral("thje"), QStringLiteral("hjje")}},
         {QStringLiteral("结账金额"), {QStringLiteral("sfje"), QStringLiteral("wfje")}},
         {QStringLiteral("员工提成"), {QStringLiteral("u_tc"), QStringLiteral("tcje")}}});
    AddSumFooters(totals_, "业务员数量:", {"yfje", "thje", "hjje", "sfje", "wfje", "tcje"});
    customers_ = NamedQueryGrid("gridCustomers", "Q_Xstj6");
    AddQueryColumns(customers_, {{"kh_name", "客户名称", 140, QueryColumn::Text},
                                 {"hjje", "销售合计金额", 110, QueryColumn::Money},
                                 {"sfje", "已回收金额", 110, QueryColumn::Money},
                                 {"wfje", "未回收金额", 110, QueryColumn::Money}});
    AddSumFooters(customers_, "客户合计：", {"hjje", "sfje", "wfje"});
    AddExportMenus({totals_});
    customersCaption_ = new QLabel;
    customersCaption_->setObjectName(QStringLiteral("lblCustomers"));
    auto* tablePage = new QWidget;
    auto* tableLay = new QVBoxLayout(tablePage);
    tableLay->addWidget(totals_, 3);
    tableLay->addWidget(customersCaption_);
    tableLay->addWidget(customers_, 2);
    BillQueryView tableView;
    tableView.radioName = "rbTable";
    tableView.radioText = "表格显示";
    tableView.page = tablePage;
    // The page holds two grids, but only the totals are given as its list; the customers below are
    // a detail of the current row.
    tableView.upper = totals_;  // what the page prints
    tableView.listTitle = "业务员业绩统计";
    // The view brings its own open callback, as the salesman is passed by key from perfSalesman_
    // and not through input(), which belongs to the first tab.
    tableView.open = [this](const BillQuery& q) { openTotals(q); };
    perf_->addView(std::move(tableView));
    // The chart draws from the same named dataset as totals_, with u_name as the label and yfje as
    // its only series. The other amounts do not appear in it.
    chart_ = new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_Xstj5")),
                           QStringLiteral("u_name"), {QStringLiteral("yfje")},
                           {QStringLiteral("员工销售额分析"), {}, false, true});
    chart_->setObjectName(QStringLiteral("chartSales"));
    BillQueryView chartView;
    chartView.radioName = "rbChart";
    chartView.radioText = "图标显示";
    chartView.page = chart_;
    // The chart prints the salesman table it is drawn from.
    chartView.upper = totals_;
    chartView.listTitle = "业务员业绩统计";
    // The order matters: openTotals has to refill Q_Xstj5 before the chart is rebuilt, or the bars
    // would show the rows of the previous query.
    chartView.open = [this](const BillQuery& q) {
        openTotals(q);
        chart_->rebuild();
    };
    perf_->addView(std::move(chartView));
    auto* perfButtons = new QHBoxLayout;
    // No search caption is given and b2.search is not connected: the search dialog filters the
    // first tab only.
    const StatButtons b2 = AddStatButtons(perfButtons, QString(), "2");
    auto* page2 = new QWidget;
    auto* page2Lay = new QVBoxLayout(page2);
    page2Lay->addLayout(perfButtons);
    page2Lay->addWidget(perf_, 1);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(page1, QStringLiteral("业务员销售明细"));
    pages_->addTab(page2, QStringLiteral("业务员业绩统计"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pages_, 1);
    lay->addWidget(status_);
    resize(1040, 680);

    // The run, print and export buttons of both tabs share their slots, which look at the current
    // tab to decide what to work on.
    connect(b.run, &QPushButton::clicked, this, &TF_Ywyxstj::runStatistics);
    connect(b2.run, &QPushButton::clicked, this, &TF_Ywyxstj::runStatistics);
    connect(b.view, &QPushButton::clicked, this, &TF_Ywyxstj::viewBill);
    // On the second tab this button opens no preview, since a totals row stands for no single
    // bill. It leads back to the bill list of the first tab.
    connect(b2.view, &QPushButton::clicked, this, [this] {
        pages_->setCurrentIndex(0);
        panel_->setView(Bills);
    });
    connect(b.print, &QPushButton::clicked, this, &TF_Ywyxstj::printList);
    connect(b2.print, &QPushButton::clicked, this, &TF_Ywyxstj::printList);
    connect(b.exportButton, &QPushButton::clicked, this, &TF_Ywyxstj::exportList);
    connect(b2.exportButton, &QPushButton::clicked, this, &TF_Ywyxstj::exportList);
    connect(b.search, &QPushButton::clicked, this, &TF_Ywyxstj::search);
    connect(b.quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(b2.quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(bills_, &DataGrid::rowActivated, this, &TF_Ywyxstj::viewBill);
    // The connection is made to the selection model the view has at this point. A later setModel
    // on the view would bring a new selection model, and the customers would stop following the
    // current row.
    connect(totals_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_Ywyxstj::fillCustomers);
    // The first salesman listed, and his customers once the query is recorded (over its
    // period): filled once, not again for the row made current.
    connect(perf_, &BillQueryPanel::queried, this, [this] {
        {
            // The inner braces end the block before fillCustomers runs, so rows the user picks
            // later are signalled again.
            const QSignalBlocker block(totals_->view()->selectionModel());
            // With an empty result no row is made current, and fillCustomers then clears the
            // customers and the name in their caption.
            if (totals_->rowCount() > 0) totals_->setCurrentRow(totals_->firstRow());
        }
        fillCustomers();
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Returning to the second tab resets its dates, salesman and view, so choices made there
        // earlier do not survive a switch of tabs.
        if (page == 1 && !activating_) resetPerformance();
    });
}

// Collects the conditions for every list query of the first tab. It also writes them to the status
// line, so a call is not free of side effects.
YwyxstjInput TF_Ywyxstj::input(const BillQuery& q) {
    YwyxstjInput in;
    in.period = {q.date1, q.date2};
    // Index 0 means everybody, a higher index the listed name. Index -1 means no entry is
    // selected: the name handed over at opening is then still used as a condition. If "X" was
    // handed over and the box has no selection, the query asks for "X" instead of widening to all
    // staff.
    in.salesmanChosen = salesman_->currentIndex() != 0;
    in.salesman = salesman_->currentIndex() > 0 ? salesman_->currentText() : handedSalesman_;
    in.customerCode = filterCustomer_;
    in.warehouseCode = filterWarehouseCode_;
    in.billKind = filterBillKind_;
    status_->setText(
        StatFilterStatus({{QStringLiteral("业务员"), in.salesmanChosen ? in.salesman : QString()},
                          {QStringLiteral("客户"), in.customerCode},
                          {QStringLiteral("仓库"), filterWarehouse_},
                          {QStringLiteral("单据"), in.billKind}}));
    return in;
}

// Prepares the window for each opening. The box must be filled before a salesman can be selected
// in it, and selected before runQuery, because input() reads the box. Warehouse and bill kind from
// an earlier search stay in force.
void TF_Ywyxstj::Activate() {
    activating_ = true;
    // The window opens on every customer: only a customer taken in its dialog narrows it.
    filterCustomer_.clear();
    SetMonthToToday(panel_);
    FillSalesmanBox(salesman_, kAllStaff);
    // The salesman handed over is read once, here: later queries of the window keep to
    // him, whatever another window leaves in the global afterwards.
    handedSalesman_ = std::exchange(presetText, QString());
    if (handedSalesman_.isEmpty())
        salesman_->setCurrentIndex(0);
    else
        SelectSalesman(salesman_, handedSalesman_);
    pages_->setCurrentIndex(0);
    panel_->showView(Bills);
    panel_->runQuery();
    activating_ = false;
}

// Quit reaches this through QDialog::reject. All seven datasets are emptied, both tabs' included,
// so their rows are not kept while the window is closed; the next Activate queries again.
void TF_Ywyxstj::done(int r) {
    for (const char* q :
         {"Q_Xstj", "Q_Xstj1", "Q_Xstj2", "Q_Xstj3", "Q_Xstj4", "Q_Xstj5", "Q_Xstj6"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

// Runs the panel of the tab in front and leaves the other tab's rows as they were.
void TF_Ywyxstj::runStatistics() {
    (pages_->currentIndex() == 0 ? panel_ : perf_)->runQuery();
}

void TF_Ywyxstj::search() {
    // The goods summary takes no search: the dialog does not open and the filters stay unchanged.
    if (panel_->view() == Goods) return;
    // Cleared first, so that a value left by another dialog is not taken for a confirmation of
    // this one.
    dialogResult.clear();
    if (!F_Ywyxstj_Cx) F_Ywyxstj_Cx = new TF_Ywyxstj_Cx(this);
    ShowModal(F_Ywyxstj_Cx);
    // An empty result means the dialog was left without confirming. The earlier filters then
    // remain and no query runs.
    if (dialogResult.isEmpty()) return;
    dialogResult.clear();
    // All four values are replaced together, so a new search takes the place of the previous one
    // and does not add to it.
    filterCustomer_ = F_Ywyxstj_Cx->partnerCode();
    filterWarehouse_ = F_Ywyxstj_Cx->warehouseName();
    filterWarehouseCode_ = F_Ywyxstj_Cx->warehouseKey();
    filterBillKind_ = F_Ywyxstj_Cx->billKind();
    runStatistics();
}

void TF_Ywyxstj::viewBill() {
    // In the goods view the bill comes from the lower grid, because a summary row can cover lines
    // of many bills. Without a current line there, nothing opens.
    DataGrid* g = panel_->view() == Bills   ? bills_
                  : panel_->view() == Goods ? itemLines_
                                            : salesLines_;
    const int row = g->currentRow();
    if (row < 0) return;
    auto text = [&](const char* f) { return g->value(row, QLatin1String(f)).toString(); };
    // The two kinds of rows name the same things differently: ckname and uname in the bill list,
    // ck_name and u_name in the goods lines. The latter two are not visible columns of the line
    // grids, so their selects have to supply them.
    if (g == bills_)
        StatPreviewBill({text("djh"), text("ckname"), text("rq"), text("uname")}, this);
    else
        StatPreviewBill({text("gl_djh"), text("ck_name"), text("gl_kdrq"), text("u_name")}, this);
}

// Refills the box from the salesman list as well, so staff changes made since the last visit show
// up before index 0 is selected.
void TF_Ywyxstj::resetPerformance() {
    SetMonthToToday(perf_);
    FillSalesmanBox(perfSalesman_, kAllStaff);
    perfSalesman_->setCurrentIndex(0);
    perf_->setView(Table);
}

void TF_Ywyxstj::openTotals(const BillQuery& q) {
    const int i = perfSalesman_->currentIndex();
    // Both all staff (index 0) and an empty selection (-1) give an empty key. The key is used
    // here, where the first tab filters by the salesman's name.
    const QString key = i > 0 ? GetCxComboKey(perfSalesman_, i) : QString();
    Params p;
    const QString sql = SalesmanTotalsSql({q.date1, q.date2}, key, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xstj5"), sql, p);
}

// Loads the customers of the current totals row. It runs after each query and on each change of
// the row, so it must cope with there being no row.
void TF_Ywyxstj::fillCustomers() {
    const int row = totals_->currentRow();
    if (row < 0) {
        // Without a current salesman the old customers must go too, or they would stand under a
        // caption that names nobody.
        F_DataModule->NamedQuery(QStringLiteral("Q_Xstj6"))->clear();
        customersCaption_->setText(QStringLiteral("各客户业务金额明细："));
        return;
    }
    customersCaption_->setText(QStringLiteral("各客户业务金额明细：") +
                               totals_->value(row, QStringLiteral("u_name")).toString());
    // The period of the query that listed the salesmen, not the date boxes as they are now.
    const ReportHeading& h = perf_->listHeading();
    // If the totals were queried for March and the boxes now show April, picking another salesman
    // still lists March customers, in line with the totals above them.
    Params p;
    const QString sql = SalesmanCustomersSql(
        {h.from, h.to}, totals_->value(row, QStringLiteral("u_sn")).toString(), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xstj6"), sql, p);
}

ReportDataset TF_Ywyxstj::groupedBills() const {
    // The bills sorted by salesman, each salesman's bills under a group line.
    const ReportDataset all = bills_->printDataset();
    // The result is -1 when the column is absent. Sorting is then skipped and all bills fall under
    // one group line with an empty name.
    const int salesmanColumn = static_cast<int>(all.columns.indexOf(QStringLiteral("uname")));
    QList<QStringList> rows = all.rows;
    if (salesmanColumn >= 0)
        std::stable_sort(rows.begin(), rows.end(), [salesmanColumn](const auto& a, const auto& b) {
            // The sort brings each salesman's bills together, which the loop below relies on: it
            // opens a group whenever the name changes. Being stable, it keeps the bills of one
            // salesman in the order of the list. Names compare by character code, not by the rules
            // of a language.
            return a.value(salesmanColumn) < b.value(salesmanColumn);
        });
    ReportDataset grouped = all;
    grouped.rows.clear();
    QString current;
    // Needed when the first bills have no salesman: their empty name equals the initial current,
    // and without this flag they would get no group line.
    bool first = true;
    for (const QStringList& r : rows) {
        const QString name = salesmanColumn >= 0 ? r.value(salesmanColumn) : QString();
        if (first || name != current) {
            // The group line is as wide as a bill row, so its text in the first cell does not
            // shift the other columns.
            QStringList group(all.columns.size());
            group[0] = QStringLiteral("业务员：") + name;
            // A group line, no bill: the print's count and sums pass over it.
            grouped.groupRows << int(grouped.rows.size());
            // The index was noted just before this append, so it points at the group line itself.
            // Bills of A, B, A are sorted to A, A, B; group lines land at 0 and 3, bills at 1, 2
            // and 4, and groupRows gains 0 and 3.
            grouped.rows << group;
            current = name;
            first = false;
        }
        grouped.rows << r;
    }
    return grouped;
}

// Builds the printed list of the first tab for the view in front. The second tab does not come
// here, as printList sends it to its own panel.
Report TF_Ywyxstj::listReport() const {
    // Each list of the first page under the salesman's name and its title, with the
    // columns its layout names: the goods summary with the goods code and the summed
    // quantity, the sales lines with the colour.
    const int view = panel_->view();
    ReportDataset rows;
    if (view == Bills)
        rows = groupedBills();
    else if (view == Goods)
        rows = StatPrintRows(goods_,
                             {{"g_sn", "商品编号", 0, QueryColumn::Text},
                              {"g_name", "商品名称", 0, QueryColumn::Text},
                              {"dw_name", "单位", 0, QueryColumn::Text},
                              {"sl", "数量", 0, QueryColumn::Quantity},
                              {"zje", "总金额", 0, QueryColumn::Money},
                              {"g_kc", "库存数量", 0, QueryColumn::Quantity},
                              {"gg_name", "规格型号", 0, QueryColumn::Text},
                              {"color_name", "颜色", 0, QueryColumn::Text}},
                             {"sl", "zje"});
    else
        rows = StatPrintRows(salesLines_,
                             {{"gl_kdrq", "开单日期", 0, QueryColumn::Text},
                              {"gl_djh", "销售单号", 0, QueryColumn::Text},
                              {"g_name", "商品名称", 0, QueryColumn::Text},
                              {"dw_name", "单位", 0, QueryColumn::Text},
                              {"gg_name", "规格型号", 0, QueryColumn::Text},
                              {"color_name", "颜色", 0, QueryColumn::Text},
                              {"gl_dj", "单价", 0, QueryColumn::Money},
                              {"gl_sl", "数量", 0, QueryColumn::Quantity},
                              {"gl_zje", "总金额", 0, QueryColumn::Money}},
                             {"gl_sl", "gl_zje"});
    // Indexed by the View value, so the order must match that enum.
    static const char* const titles[] = {"销售明细单据表", "商品销售汇总表", "商品销售明细表"};
    Report report(QStringLiteral("list"));
    // Headed with the query that filled the list, whatever the boxes show now.
    const ReportHeading& h = panel_->listHeading();
    h.applyTo(&report);
    // The salesman recorded with the query goes straight before the title: with 所有员工 picked, the
    // bill list is headed 所有员工销售明细单据表.
    report.setVariable(QStringLiteral("title"), ReportText(h.text(QStringLiteral("salesman")) +
                                                           QString::fromUtf8(titles[view])));
    report.addDataset(QStringLiteral("rows"), rows);
    report.setLandscape(true);
    return report;
}

// The second tab prints through the panel's own report. The first needs listReport for its grouped
// bills and its separate print columns.
void TF_Ywyxstj::printList() {
    if (pages_->currentIndex() == 1) {
        perf_->printList();
        return;
    }
    // The report is handed over as a function, not as a finished object, so it is built when the
    // preview calls for it.
    PreviewBillReport([this] { return listReport(); }, this);
}

void TF_Ywyxstj::exportList() {
    if (pages_->currentIndex() == 1) {
        // The totals are exported in the chart view as well, since the chart is drawn from them.
        // The customers below are not part of the export.
        totals_->exportToXls();
        return;
    }
    // Exports the list the panel holds for the current view, with the grid's own columns and not
    // those chosen for printing.
    panel_->grid(panel_->view())->exportToXls();
}

}  // namespace jxc
