/*
 * Shows purchases by salesman in three views of one panel: bills with their lines, goods lines,
 * and a summary per goods item. The views' main statements and their counts are built from
 * input(), which gathers the panel's period, the salesman box and the filters kept from the search
 * dialog, and writes the status line on the way. Activate sets the period and the salesman before
 * the first query; search copies the dialog's choices after a confirmation and runs again. Closing
 * clears the named queries behind the grids.
 */
#include "ywycgtj.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "query_grids.h"

namespace jxc {

TF_Ywycgtj* F_Ywycgtj = nullptr;
TF_Ywycgtj_Cx* F_Ywycgtj_Cx = nullptr;

using namespace bill_window;

namespace {
const QString kAllSalesmen = QStringLiteral("所有业务员");
// In the order the constructor adds the views; the panel's view numbers are compared with these,
// so both must change together.
enum View { Bills, GoodsLines, Summary };
}  // namespace

// The values follow the field order of StatSearchSetup. The leading false lists suppliers, and
// typedIsText, left out at the end, stays false, so a typed supplier must resolve to one partner.
TF_Ywycgtj_Cx::TF_Ywycgtj_Cx(QWidget* parent)
    : StatSearchDialog(QStringLiteral("F_Ywycgtj_Cx"), QStringLiteral("查找"),
                       {false,
                        QStringLiteral("供 货 商："),
                        QStringLiteral("业 务 员："),
                        kAllSalesmen,
                        QStringLiteral("仓        库："),
                        QStringLiteral("单      据："),
                        {QStringLiteral("所有单据"), QStringLiteral("进货单"),
                         QStringLiteral("退货单"), QStringLiteral("付款单")}},
                       parent) {}

// The grids are made before the views that use them, and the radio buttons are looked up after the
// views are added, so that the supplier reset reaches the buttons of all three.
TF_Ywycgtj::TF_Ywycgtj(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Ywycgtj"));
    setWindowTitle(QStringLiteral("业务员采购统计"));
    panel_ = MakeStatPanel(QStringLiteral("采购时间："), QString());
    panel_->topBar()->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    salesman_ = new QComboBox;
    salesman_->setObjectName(QStringLiteral("comYwy"));
    panel_->topBar()->addWidget(salesman_);

    bills_ = NamedQueryGrid("gridBills", "Q_Ywytj");
    // Rows are fetched as they are needed, so the footers cannot be summed from the rows loaded so
    // far; the view's count statement supplies them. It must select the same rows as the list
    // statement.
    bills_->setReadOnDemand(true);
    // The field names are read elsewhere too: djh finds the lines and, with ck_name, rq and
    // u_name, the preview; djh, u_name and ghs_name form the caption between the grids.
    AddQueryColumns(bills_, {{"rq", "开单日期", 85, QueryColumn::Text},
                             {"u_name", "业务员", 70, QueryColumn::Text},
                             {"zflx", "业务类型", 80, QueryColumn::Text},
                             {"djh", "单据号", 120, QueryColumn::Text},
                             {"yfje", "应付金额", 90, QueryColumn::Money},
                             {"sfje", "实付金额", 90, QueryColumn::Money},
                             {"ck_name", "仓库名称", 80, QueryColumn::Text},
                             {"ghs_name", "供货商", 120, QueryColumn::Text},
                             {"a_name", "操作员", 70, QueryColumn::Text},
                             {"dnote", "备注", 120, QueryColumn::Text}});
    AddSumFooters(bills_, "记录数：", {"yfje", "sfje"});
    lines_ = StatBillLinesGrid("gridLines", "Q_Ywytj1");
    goodsLines_ =
        StatPurchaseLinesGrid("gridGoodsLines", "Q_Ywytj2",
                              {"开单日期", "供货商名称", "仓库名称", "规格型号", "记录数:"});
    summary_ = StatPurchaseSummaryGrid("gridSummary", "Q_GHZYwy");
    AddExportMenus({bills_, goodsLines_, summary_});

    // Turns a statement builder into the callback the panel expects. The inner lambda calls
    // input() when the query runs, so it sees the filters of that moment, and it holds just this
    // and the function pointer, so it may outlive the constructor.
    auto sqlOf = [this](QString (*make)(const YwycgtjInput&, Params*)) {
        return [this, make](const BillQuery& q, Params* p) { return make(input(q), p); };
    };
    panel_->addView(
        StatCounted(StatListView(
                        "rbBills", "业务员采购单据表", bills_, "Q_Ywytj", sqlOf(&YwycgtjBillsSql),
                        "业务员采购单据表", lines_, "Q_Ywytj1",
                        [this](const BillQuery&, Params* p) {
                            // The lines depend on the current bill's number alone; the window's
                            // filters have already chosen the bills above.
                            return StatBillLinesSql(BillQueryPanel::rowText(bills_, "djh"), p);
                        },
                        "lblBill", StatBillCaption(bills_, "djh", "u_name", "ghs_name")),
                    sqlOf(&YwycgtjBillsCountSql)));
    panel_->addView(StatCounted(StatListView("rbGoodsLines", "商品明细表", goodsLines_, "Q_Ywytj2",
                                             sqlOf(&YwycgtjGoodsLinesSql), "业务员采购商品明细表"),
                                sqlOf(&YwycgtjGoodsLinesCountSql)));
    panel_->addView(StatListView("rbSummary", "商品汇总表", summary_, "Q_GHZYwy",
                                 sqlOf(&YwycgtjSummarySql), "商品采购汇总表"));
    // A tab switch lets go of the supplier taken in the dialog before the new tab runs.
    for (QRadioButton* r : panel_->findChildren<QRadioButton*>())
        connect(r, &QRadioButton::pressed, this, [this] { filterSupplier_.clear(); });

    auto* buttons = new QHBoxLayout;
    const StatButtons b = AddStatButtons(buttons, QStringLiteral("查找"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(panel_, 1);
    lay->addWidget(status_);
    resize(1000, 640);

    connect(b.run, &QPushButton::clicked, this, &TF_Ywycgtj::runStatistics);
    connect(b.view, &QPushButton::clicked, this, &TF_Ywycgtj::viewBill);
    connect(b.print, &QPushButton::clicked, panel_, &BillQueryPanel::printList);
    connect(b.exportButton, &QPushButton::clicked, this, &TF_Ywycgtj::exportList);
    connect(b.search, &QPushButton::clicked, this, &TF_Ywycgtj::search);
    // reject() ends in done(), so leaving by this button also clears the queries.
    connect(b.quit, &QPushButton::clicked, this, &QDialog::reject);
    // The summary has no such connection because its rows stand for goods, not for a bill.
    connect(bills_, &DataGrid::rowActivated, this, &TF_Ywycgtj::viewBill);
    connect(goodsLines_, &DataGrid::rowActivated, this, &TF_Ywycgtj::viewBill);
}

YwycgtjInput TF_Ywycgtj::input(const BillQuery& q) {
    YwycgtjInput in;
    in.period = {q.date1, q.date2};
    // The window's list is the one salesman condition; the dialog writes into it. A name
    // handed over that is not in the list matches nothing.
    in.salesmanChosen = salesman_->currentIndex() != 0;
    // Index 2 gives that item's text. Index -1, an unlisted name, counts as chosen and gives the
    // name handed over. At index 0 salesmanChosen is false, which is what marks the query as
    // unrestricted by salesman.
    in.salesman = salesman_->currentIndex() > 0 ? salesman_->currentText() : handedSalesman_;
    in.supplierCode = filterSupplier_;
    in.billKind = filterBillKind_;
    in.warehouse = filterWarehouse_;
    status_->setText(
        StatFilterStatus({{QStringLiteral("业务员"), in.salesmanChosen ? in.salesman : QString()},
                          {QStringLiteral("供货商"), in.supplierCode},
                          {QStringLiteral("单据"), in.billKind},
                          {QStringLiteral("仓库"), in.warehouse}}));
    return in;
}

void TF_Ywycgtj::Activate() {
    activating_ = true;
    // The window opens on every supplier: only a supplier taken in its dialog narrows it.
    filterSupplier_.clear();
    SetMonthToToday(panel_);
    // Filled before a salesman is selected, and both before runQuery, because input() reads the
    // box.
    FillSalesmanBox(salesman_, kAllSalesmen);
    // The salesman handed over is read once, here: later queries of the window keep to
    // him, whatever another window leaves in the global afterwards.
    handedSalesman_ = std::exchange(presetText, QString());
    if (handedSalesman_.isEmpty())
        salesman_->setCurrentIndex(0);
    else
        SelectSalesman(salesman_, handedSalesman_);
    panel_->showView(Bills);
    panel_->runQuery();
    activating_ = false;
}

void TF_Ywycgtj::done(int r) {
    // The queries are fetched by name from the shared data module and are not the window's own, so
    // closing it does not by itself empty them. The names must match those given to the grids in
    // the constructor.
    for (const char* q : {"Q_Ywytj", "Q_Ywytj1", "Q_Ywytj2", "Q_GHZYwy"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

void TF_Ywycgtj::runStatistics() {
    panel_->runQuery();
}

void TF_Ywycgtj::search() {
    // The result is a global shared with other windows: cleared before, so that an old "1" is not
    // taken for a confirmation, and after, so that this one is not left for the next reader.
    dialogResult.clear();
    if (!F_Ywycgtj_Cx) F_Ywycgtj_Cx = new TF_Ywycgtj_Cx(this);
    ShowModal(F_Ywycgtj_Cx);
    if (dialogResult == QLatin1String("1")) {
        // An empty code lifts the supplier filter. Pressing a tab later drops the supplier, while
        // the bill kind and the warehouse stay until the next confirmed search.
        filterSupplier_ = F_Ywycgtj_Cx->partnerCode();
        filterBillKind_ = F_Ywycgtj_Cx->billKind();
        filterWarehouse_ = F_Ywycgtj_Cx->warehouseKey();
        // The position is copied, not the name, so both lists must hold the same salesmen in the
        // same order. It is set before the run because input() takes the salesman from this box.
        salesman_->setCurrentIndex(F_Ywycgtj_Cx->salesmanIndex());
        runStatistics();
    }
    dialogResult.clear();
}

void TF_Ywycgtj::viewBill() {
    DataGrid* g = panel_->view() == Bills        ? bills_
                  : panel_->view() == GoodsLines ? goodsLines_
                                                 : nullptr;
    // The summary view has no bill to show, and an empty grid has no current row.
    if (!g || g->currentRow() < 0) return;
    const int row = g->currentRow();
    auto text = [&](const char* f) { return g->value(row, QLatin1String(f)).toString(); };
    // The two statements name the same facts differently: number and date are djh and rq in the
    // bills, gl_djh and gl_kdrq in the goods lines. The values go in the order number, warehouse,
    // date, handler.
    if (g == bills_)
        StatPreviewBill({text("djh"), text("ck_name"), text("rq"), text("u_name")}, this);
    else
        StatPreviewBill({text("gl_djh"), text("ck_name"), text("gl_kdrq"), text("u_name")}, this);
}

void TF_Ywycgtj::exportList() {
    panel_->grid(panel_->view())->exportToXls();
}

}  // namespace jxc
