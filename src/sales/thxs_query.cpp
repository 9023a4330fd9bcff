/*
 * Shows the posted transfer sales of a period in three exclusive views and lets the user preview,
 * export or delete them. Checking a view's radio button switches the page and calls runQuery,
 * which reads the search boxes, opens that view's named query into its grid and, for bills and
 * totals, loads the lines of the current row. Previews and deletion find their bill through
 * currentBillNo, which asks visibleGrid for the list that carries bill numbers. The constructor
 * itself queries nothing; setUp sets the period and fills the first list.
 */
#include "thxs_query.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "prompt.h"
#include "thxs.h"
#include "thxs_logic.h"

namespace jxc {

using namespace bill_window;

namespace {

// One form for the date boxes and for the range handed to the statements. Zero-padded with the
// year first, it sorts as text the way dates do: 2024-02-09 before 2024-02-10.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

ColumnKind money() {
    return ColumnKind::Money(2);
}

DataGrid* grid(QWidget* parent, const char* name) {
    auto* g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The footers of the query lists: the caption under the first column, the count of rows
// under the second, sums under the columns given.
void footers(DataGrid* g, const QString& caption, const QString& first, const QString& second,
             const QStringList& sums) {
    g->setFooter(first, FooterItem::Caption(caption));
    g->setFooter(second, FooterItem::Count());
    for (const QString& s : sums) g->setFooter(s, FooterItem::Sum());
}

}  // namespace

// None of the three radio buttons is checked here, so the lists stay empty until setUp, setView or
// a search by the user fills them.
ThxsQueryTab::ThxsQueryTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabThxsQuery"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("开单日期")));
    date1_ = new QDateEdit;
    date1_->setObjectName(QStringLiteral("date1"));
    date2_ = new QDateEdit;
    date2_->setObjectName(QStringLiteral("date2"));
    for (QDateEdit* d : {date1_, date2_}) {
        d->setDisplayFormat(kDateFormat);
        d->setCalendarPopup(true);
    }
    top->addWidget(date1_);
    top->addWidget(new QLabel(QStringLiteral("至")));
    top->addWidget(date2_);
    // A preset sets both dates and queries at once; setPeriod alone only moves the boxes and
    // leaves the lists on the old range.
    QMenu* presets = MakeDatePresetMenu(this, false, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    menuButton(top, "btnDates", QStringLiteral("▼"), presets)->setFocusPolicy(Qt::NoFocus);
    top->addWidget(new QLabel(QStringLiteral("请输入单据信息查询：")));
    key_ = keyEdit("tkey", 0);
    top->addWidget(key_, 1);
    QPushButton* btnQuery = button(top, "btnSearch2", QStringLiteral("查询(F2)"));
    auto* viewMenu = new QMenu(this);
    QAction* viewSale = action(viewMenu, "actViewXs", QStringLiteral("销售单据(&X)"));
    QAction* viewTransferSale = action(viewMenu, "actViewThxs", QStringLiteral("调货销售单(&Y)"));
    QAction* viewTransfer = action(viewMenu, "actViewTh", QStringLiteral("调货单(&Z)"));
    menuButton(top, "btnView", QStringLiteral("查看单据"), viewMenu);
    QPushButton* btnDele = button(top, "btn_Dele", QStringLiteral("删除单据"));
    QPushButton* btnExport = button(top, "btnExport", QStringLiteral("导出"));
    QPushButton* btnExit = button(top, "btnExit2", QStringLiteral("退出"));

    auto* choice = new QHBoxLayout;
    // Position i means the radio button, the page of stack_ and the value of View alike: 0 bills,
    // 1 totals, 2 details. A change of order has to be made in all three places.
    const char* names[] = {"rbDjb", "rbHzb", "rbMxb"};
    const char* texts[] = {"单据表", "汇总表", "明细表"};
    for (int i = 0; i < 3; ++i) {
        views_[i] = new QRadioButton(QString::fromUtf8(texts[i]));
        views_[i]->setObjectName(QLatin1String(names[i]));
        choice->addWidget(views_[i]);
        // A switch makes two buttons report, one going off and one going on; without the test the
        // query would run twice. stack_ is assigned further down, which works because no button is
        // toggled before then.
        connect(views_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            stack_->setCurrentIndex(i);
            runQuery();
        });
    }
    choice->addStretch();

    stack_ = new QStackedWidget;
    // 单据表: the bills and the lines of the selected bill.
    auto* billPage = new QWidget;
    bills_ = grid(billPage, "GridDhxsd");
    bills_->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    bills_->addColumn(QStringLiteral("ls_xsrq"), QStringLiteral("开单日期"), 90);
    // The number is also the key: showBillLines loads the lines by it and currentBillNo reads it
    // for previews and deletion, so the statement has to go on returning gl_djh.
    bills_->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130);
    bills_->addColumn(QStringLiteral("yfje"), QStringLiteral("应付金额"), 90, money());
    bills_->addColumn(QStringLiteral("ls_sfje"), QStringLiteral("实付金额"), 90, money());
    bills_->addColumn(QStringLiteral("wfje"), QStringLiteral("欠款金额"), 90, money());
    bills_->addColumn(QStringLiteral("ls_yhje"), QStringLiteral("优惠金额"), 90, money());
    bills_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    bills_->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    bills_->addColumn(QStringLiteral("ls_note"), QStringLiteral("备注"), 150);
    footers(bills_, QStringLiteral("单据合计："), QStringLiteral("kh_name"),
            QStringLiteral("ls_xsrq"),
            {QStringLiteral("yfje"), QStringLiteral("ls_sfje"), QStringLiteral("wfje"),
             QStringLiteral("ls_yhje")});
    billLabel_ = new QLabel(billPage);
    billLabel_->setObjectName(QStringLiteral("lblBill"));
    billLines_ = grid(billPage, "GridDhxssp");
    billLines_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    billLines_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    billLines_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    billLines_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    billLines_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商"), 110);
    billLines_->addColumn(QStringLiteral("ls_dhdj"), QStringLiteral("调货单价"), 80, money());
    billLines_->addColumn(QStringLiteral("ls_dj"), QStringLiteral("销售单价"), 80, money());
    billLines_->addColumn(QStringLiteral("ls_sl"), QStringLiteral("数量"), 70,
                          ColumnKind::Quantity(2));
    billLines_->addColumn(QStringLiteral("ls_zje"), QStringLiteral("总金额"), 90, money());
    // Unit prices get no sum, since 10.00 and 12.00 added up say nothing about the bill; only
    // quantity and amount are totalled.
    footers(billLines_, QStringLiteral("合计："), QStringLiteral("g_sn"), QStringLiteral("g_name"),
            {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")});
    auto* billLayout = new QVBoxLayout(billPage);
    billLayout->addWidget(bills_, 3);
    billLayout->addWidget(billLabel_);
    billLayout->addWidget(billLines_, 2);

    // 汇总表: totals per goods item and the lines of the selected item.
    auto* goodsPage = new QWidget;
    goods_ = grid(goodsPage, "GridDhxsHZ");
    goods_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    goods_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    goods_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    goods_->addColumn(QStringLiteral("sl"), QStringLiteral("调货数量"), 80,
                      ColumnKind::Quantity(2));
    goods_->addColumn(QStringLiteral("zje"), QStringLiteral("调货总金额"), 90, money());
    goods_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    goods_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    goods_->addColumn(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"), 100);
    goods_->addColumn(QStringLiteral("g_bz"), QStringLiteral("备注"), 100);
    footers(goods_, QStringLiteral("品种合计："), QStringLiteral("g_sn"), QStringLiteral("g_name"),
            {QStringLiteral("sl"), QStringLiteral("zje")});
    goodsLabel_ = new QLabel(goodsPage);
    goodsLabel_->setObjectName(QStringLiteral("lblGoods"));
    goodsLines_ = grid(goodsPage, "GridDhxsGoods");
    goodsLines_->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    goodsLines_->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130);
    goodsLines_->addColumn(QStringLiteral("ls_xsrq"), QStringLiteral("开单日期"), 90);
    goodsLines_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 110);
    goodsLines_->addColumn(QStringLiteral("ls_dhdj"), QStringLiteral("调货单价"), 80, money());
    goodsLines_->addColumn(QStringLiteral("ls_dj"), QStringLiteral("销售单价"), 80, money());
    goodsLines_->addColumn(QStringLiteral("ls_sl"), QStringLiteral("数量"), 70,
                           ColumnKind::Quantity(2));
    goodsLines_->addColumn(QStringLiteral("ls_zje"), QStringLiteral("总金额"), 90, money());
    footers(goodsLines_, QStringLiteral("单据合计："), QStringLiteral("kh_name"),
            QStringLiteral("gl_djh"), {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")});
    auto* goodsLayout = new QVBoxLayout(goodsPage);
    goodsLayout->addWidget(goods_, 3);
    goodsLayout->addWidget(goodsLabel_);
    goodsLayout->addWidget(goodsLines_, 2);

    // 明细表: one row per transfer line.
    details_ = grid(nullptr, "GridDhxsMxb");
    details_->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("销售日期"), 90);
    // In this list ghs_name carries the customer and the supplier arrives as dh_ghs_name. In the
    // two line lists above, ghs_name is the supplier, so column definitions cannot be copied
    // across unchanged.
    details_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("客户名称"), 110);
    details_->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130);
    details_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    details_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 110);
    details_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    details_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    details_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    details_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    details_->addColumn(QStringLiteral("gl_dj"), QStringLiteral("销售单价"), 80, money());
    details_->addColumn(QStringLiteral("gl_sl"), QStringLiteral("数量"), 70,
                        ColumnKind::Quantity(2));
    details_->addColumn(QStringLiteral("gl_zje"), QStringLiteral("销售总金额"), 90, money());
    details_->addColumn(QStringLiteral("dh_ghs_name"), QStringLiteral("供货商名称"), 110);
    details_->addColumn(QStringLiteral("ls_dhdj"), QStringLiteral("调货单价"), 80, money());
    details_->addColumn(QStringLiteral("dhje"), QStringLiteral("调货总金额"), 90, money());
    details_->addColumn(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80);
    footers(details_, QStringLiteral("合计："), QStringLiteral("gl_kdrq"),
            QStringLiteral("ghs_name"),
            {QStringLiteral("gl_sl"), QStringLiteral("gl_zje"), QStringLiteral("dhje")});

    stack_->addWidget(billPage);
    stack_->addWidget(goodsPage);
    stack_->addWidget(details_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(choice);
    layout->addWidget(stack_, 1);

    auto* listMenu = new QMenu(this);
    QMenu* viewSub = listMenu->addMenu(QStringLiteral("查看单据(&X)"));
    viewSub->addAction(QStringLiteral("销售单(&X)"), this, &ThxsQueryTab::previewSalesBill);
    viewSub->addAction(QStringLiteral("调货销售单(&Y)"), this,
                       &ThxsQueryTab::previewTransferSalesBill);
    viewSub->addAction(QStringLiteral("调货单(&Z)"), this, &ThxsQueryTab::previewTransferBill);
    listMenu->addAction(QStringLiteral("导出(&Y)"), this, [this] { exportVisible(QString()); });
    listMenu->addAction(QStringLiteral("删除调货单(&Z)"), this, &ThxsQueryTab::deleteBill);
    // One menu serves four grids and acts on the view, not on the grid clicked: from billLines_ it
    // still previews or deletes the bill current in bills_ and exports the bill list.
    for (DataGrid* g : {bills_, billLines_, goodsLines_, details_}) g->setContextMenu(listMenu);
    auto* goodsMenu = new QMenu(this);
    goodsMenu->addAction(QStringLiteral("导出(&Z)"), this, [this] { exportVisible(QString()); });
    // The totals get export alone, because their rows carry no bill number to preview or delete.
    goods_->setContextMenu(goodsMenu);

    connect(btnQuery, &QPushButton::clicked, this, &ThxsQueryTab::runQuery);
    connect(key_, &QLineEdit::returnPressed, this, &ThxsQueryTab::runQuery);
    connect(viewSale, &QAction::triggered, this, &ThxsQueryTab::previewSalesBill);
    connect(viewTransferSale, &QAction::triggered, this, &ThxsQueryTab::previewTransferSalesBill);
    connect(viewTransfer, &QAction::triggered, this, &ThxsQueryTab::previewTransferBill);
    connect(btnDele, &QPushButton::clicked, this, &ThxsQueryTab::deleteBill);
    connect(btnExport, &QPushButton::clicked, this, [this] { exportVisible(QString()); });
    connect(btnExit, &QPushButton::clicked, this, &ThxsQueryTab::closeRequested);
    connect(bills_->view(), &QTableView::clicked, this, &ThxsQueryTab::showBillLines);
    connect(goods_->view(), &QTableView::clicked, this, &ThxsQueryTab::showGoodsLines);
    connect(bills_, &DataGrid::rowActivated, this, &ThxsQueryTab::previewSalesBill);
    connect(goodsLines_, &DataGrid::rowActivated, this, &ThxsQueryTab::previewSalesBill);
}

// Counting back from day 1 keeps addMonths from clipping the day. On 2024-03-31 the period is
// 2024-02-01 to 2024-03-31; on 2024-01-10 it starts at 2023-12-01. The dates come first because
// checking the button already queries.
void ThxsQueryTab::setUp() {
    const QDate today = QDate::currentDate();
    setPeriod(QDate(today.year(), today.month(), 1).addMonths(-1), today);
    // setChecked on a button already checked emits nothing, so a repeated set-up calls runQuery
    // itself. Otherwise the toggled handler does it, and either branch gives one query.
    if (views_[0]->isChecked())
        runQuery();
    else
        views_[0]->setChecked(true);
}

void ThxsQueryTab::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

// Works through the toggled handler, which changes the page and queries. Asking for the view
// already checked does nothing, so this is no way to refresh a list.
void ThxsQueryTab::setView(View v) {
    views_[static_cast<int>(v)]->setChecked(true);
}

// Before setUp no button is checked; the answer is then Bills, which agrees with the page stack_
// shows first.
ThxsQueryTab::View ThxsQueryTab::view() const {
    for (int i = 0; i < 3; ++i)
        if (views_[i]->isChecked()) return static_cast<View>(i);
    return View::Bills;
}

// Only the checked view is queried; the other two keep their rows until their button is checked. A
// DbError from the main query or from the dependent lines ends in the same message box.
void ThxsQueryTab::runQuery() {
    const QString key = key_->text().trimmed();
    const QString from = date1_->date().toString(kDateFormat);
    const QString to = date2_->date().toString(kDateFormat);
    try {
        Params p;
        switch (view()) {
            case View::Bills: {
                // Building the statement also fills p, so it stands on its own line. As an
                // argument beside p it might be evaluated after p was read, since C++ leaves the
                // order of arguments open.
                const QString sql = TransferBillsSql(key, from, to, &p);
                bills_->setModel(F_DataModule->OpenNamedQuery(QStringLiteral("Q_Dhxsd"), sql, p));
                // The first bill is made current so that the grid below has something to show.
                // With no bills showBillLines still runs, which replaces the lines of the previous
                // result.
                if (bills_->rowCount() > 0) bills_->setCurrentRow(bills_->firstRow());
                showBillLines();
                break;
            }
            case View::Summary: {
                const QString sql = TransferGoodsTotalsSql(key, from, to, &p);
                goods_->setModel(F_DataModule->OpenNamedQuery(QStringLiteral("Q_DhxsHZ"), sql, p));
                if (goods_->rowCount() > 0) goods_->setCurrentRow(goods_->firstRow());
                showGoodsLines();
                break;
            }
            case View::Details: {
                const QString sql = TransferDetailSql(key, from, to, &p);
                details_->setModel(
                    F_DataModule->OpenNamedQuery(QStringLiteral("Q_DhxsMxb"), sql, p));
                break;
            }
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Loads the lines of the current bill and labels them with its number and customer. Without a
// current row both are empty, and the query still runs so that another bill's lines do not stay on
// screen.
void ThxsQueryTab::showBillLines() {
    const int r = bills_->currentRow();
    const QString no = r < 0 ? QString() : bills_->value(r, QStringLiteral("gl_djh")).toString();
    billLabel_->setText(r < 0 ? QString()
                              : no + QStringLiteral("  ") +
                                    bills_->value(r, QStringLiteral("kh_name")).toString());
    billLines_->setModel(
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Dhxssp"), TransferSaleLinesSql(), {no}));
}

// Applies the keyword and dates from the boxes again, so that the item's lines are limited to a
// period and partner as its totals are.
void ThxsQueryTab::showGoodsLines() {
    const int r = goods_->currentRow();
    const QString sn = r < 0 ? QString() : goods_->value(r, QStringLiteral("g_sn")).toString();
    goodsLabel_->setText(r < 0 ? QString() : goods_->value(r, QStringLiteral("g_name")).toString());
    Params p;
    const QString sql =
        TransferGoodsLinesSql(key_->text().trimmed(), date1_->date().toString(kDateFormat),
                              date2_->date().toString(kDateFormat), &p);
    // TransferGoodsLinesSql supplies the keyword and dates and expects the goods code last.
    // Appended before the call, it would shift the values against their placeholders.
    p << sn;
    goodsLines_->setModel(F_DataModule->OpenNamedQuery(QStringLiteral("Q_DhxsGoods"), sql, p));
}

// Gives the list whose rows name a bill. In the totals view that is goodsLines_, although goods_
// is on screen as well.
DataGrid* ThxsQueryTab::visibleGrid() const {
    switch (view()) {
        case View::Bills:
            return bills_;
        case View::Summary:
            return goodsLines_;
        case View::Details:
            return details_;
    }
    return bills_;
}

// Without a current row the first one is used, so previews and deletion then act on the first bill
// listed. An empty list gives an empty string, which the callers take as nothing to do.
QString ThxsQueryTab::currentBillNo() const {
    const DataGrid* g = visibleGrid();
    int r = g->currentRow();
    if (r < 0 && g->rowCount() > 0) r = g->firstRow();
    return r < 0 ? QString() : g->value(r, QStringLiteral("gl_djh")).toString();
}

// The bill number is read after the user has confirmed. A cancelled question, an empty list and a
// refused or failed deletion all return false and leave the list as it is.
bool ThxsQueryTab::deleteBill() {
    if (!Prompt::AskDestructive(QStringLiteral("删除调货销售单时，与之相关的采购单也会自动删除掉。"
                                               "\n\n确定要删除该调货销售单吗？"),
                                this))
        return false;
    const QString no = currentBillNo();
    if (no.isEmpty()) return false;
    try {
        DeleteTransferSale(no);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return false;
    }
    // Takes the deleted bill off the list. runQuery reports its own DbError, so a failed reload
    // does not change the result: the deletion stands.
    runQuery();
    return true;
}

// Reached from two menus and from activating a row, so it looks up the bill itself. The two
// previews after it differ only in the report kind.
void ThxsQueryTab::previewSalesBill() {
    const QString no = currentBillNo();
    if (!no.isEmpty()) PreviewTransferReport(no, TransferReport::SalesBill, this);
}

void ThxsQueryTab::previewTransferSalesBill() {
    const QString no = currentBillNo();
    if (!no.isEmpty()) PreviewTransferReport(no, TransferReport::TransferSalesBill, this);
}

void ThxsQueryTab::previewTransferBill() {
    const QString no = currentBillNo();
    if (!no.isEmpty()) PreviewTransferReport(no, TransferReport::TransferBill, this);
}

// In the totals view this writes goods_, where visibleGrid would give the lines of one item. An
// empty path uses the grid's export without a file name; with a path, the grid returns an error
// text on failure and it is shown here.
bool ThxsQueryTab::exportVisible(const QString& path) {
    DataGrid* g = view() == View::Summary ? goods_ : visibleGrid();
    if (path.isEmpty()) return g->exportToXls();
    QString error;
    const bool ok = g->exportToXls(path, &error);
    if (!ok) Prompt::Error(error, this);
    return ok;
}

}  // namespace jxc
