#include "cgth_query.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window.h"
#include "bill_window_support.h"
#include "cgth.h"
#include "cgth_window_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"

namespace jxc {

using namespace bill_window;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The return movement rows' columns (summary's lower grid and detail view).
void addMovementColumns(DataGrid* g) {
    AddQueryColumns(g, {{"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                        {"gl_djh", "单据号", 120, QueryColumn::Text},
                        {"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 130, QueryColumn::Text},
                        {"gl_dj", "单价", 70, QueryColumn::Money},
                        {"sl", "数量", 70, QueryColumn::Quantity},
                        {"zje", "总金额", 90, QueryColumn::Money},
                        {"dw_name", "单位", 45, QueryColumn::Text},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"ck_name", "仓库", 80, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text},
                        {"ghs_name", "供货商名称", 130, QueryColumn::Text}});
    g->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    g->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    g->setFooter(QStringLiteral("zje"), FooterItem::Sum());
}

}  // namespace

ReturnQueryTab::ReturnQueryTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cxTabSheet2"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("开单日期：")));
    date1_ = billDateEdit("dtpDate1");
    date2_ = billDateEdit("dtpDate2");
    top->addWidget(date1_);
    top->addWidget(new QLabel(QStringLiteral("至")));
    top->addWidget(date2_);
    QMenu* presets = MakeDatePresetMenu(this, false, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    menuButton(top, "btnDates", QStringLiteral("▼"), presets)->setFocusPolicy(Qt::NoFocus);
    top->addWidget(new QLabel(QStringLiteral("供货商/单据号：")));
    key_ = keyEdit("tkey", 0);
    key_->setPlaceholderText(QStringLiteral("回车键开始查询"));
    key_->setMinimumWidth(180);  // room for a supplier name and the hint
    top->addWidget(key_, 1);
    QPushButton* btnQuery = button(top, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnView = button(top, "btnView", QStringLiteral("查看单据"));
    QPushButton* btnSearch = button(top, "btnSearch", QStringLiteral("高级查询"));
    btnSearch->setEnabled(static_cast<bool>(search));
    QPushButton* btnExit = button(top, "btnExit2", QStringLiteral("退出"));

    auto* choice = new QHBoxLayout;
    const char* names[] = {"rbBills", "rbSummary", "rbDetails"};
    const char* texts[] = {"单据表", "汇总表", "明细表"};
    for (int i = 0; i < 3; ++i) {
        views_[i] = new QRadioButton(QString::fromUtf8(texts[i]));
        views_[i]->setObjectName(QLatin1String(names[i]));
        choice->addWidget(views_[i]);
    }
    choice->addStretch();
    views_[0]->setChecked(true);

    // "单据表": the returns and the lines of the current one.
    thd_ = NamedQueryGrid("gridThd", "Q_Thd");
    AddQueryColumns(thd_, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                           {"th_thrq", "开单日期", 85, QueryColumn::Text},
                           {"ghs_name", "供货商名称", 140, QueryColumn::Text},
                           {"ck_name", "仓库名称", 80, QueryColumn::Text},
                           {"yfje", "应付金额", 90, QueryColumn::Money},
                           {"sfje", "实付金额", 90, QueryColumn::Money},
                           {"wfje", "欠款金额", 90, QueryColumn::Money},
                           {"yhje", "优惠金额", 70, QueryColumn::Money},
                           {"gtype", "单据类型", 70, QueryColumn::Text},
                           {"u_name", "经办人", 70, QueryColumn::Text},
                           {"a_name", "操作员", 70, QueryColumn::Text},
                           {"th_note", "备注", 140, QueryColumn::Text}});
    thd_->setFooter(0, FooterItem::Count(QStringLiteral("单据合计：")));
    for (const char* f : {"yfje", "sfje", "wfje", "yhje"})
        thd_->setFooter(QLatin1String(f), FooterItem::Sum());
    thsp2_ = NamedQueryGrid("gridThsp2", "Q_Thsp2");
    AddQueryColumns(thsp2_, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                             {"g_sn", "商品编号", 80, QueryColumn::Text},
                             {"g_name", "商品名称", 140, QueryColumn::Text},
                             {"gg_name", "规格型号", 80, QueryColumn::Text},
                             {"color_name", "颜色", 50, QueryColumn::Text},
                             {"dw_name", "单位", 45, QueryColumn::Text},
                             {"th_dj", "单价", 70, QueryColumn::Money},
                             {"th_sl", "数量", 70, QueryColumn::Quantity},
                             {"th_zje", "总金额", 90, QueryColumn::Money}});
    thsp2_->setFooter(0, FooterItem::Count(QStringLiteral("品种合计")));
    thsp2_->setFooter(QStringLiteral("th_sl"), FooterItem::Sum());
    thsp2_->setFooter(QStringLiteral("th_zje"), FooterItem::Sum());
    billCaption_ = new QLabel;
    billCaption_->setObjectName(QStringLiteral("lblBill"));
    auto* billsPage = new QWidget;
    auto* billsLay = new QVBoxLayout(billsPage);
    billsLay->addWidget(thd_, 3);
    billsLay->addWidget(billCaption_);
    billsLay->addWidget(thsp2_, 2);

    // "汇总表": the goods returned and the return movements of the current item.
    goodsHz_ = NamedQueryGrid("gridGoodsHZ", "Q_GoodsHZ");
    AddGoodsSummaryColumns(goodsHz_);
    goodsHz_->setFooter(0, FooterItem::Count(QStringLiteral("品种合计：")));
    goodsHz_->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    goodsHz_->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    goodsListTh_ = NamedQueryGrid("gridGoodsListTh", "Q_GoodsListTh");
    addMovementColumns(goodsListTh_);
    goodsCaption_ = new QLabel;
    goodsCaption_->setObjectName(QStringLiteral("lblGoods"));
    auto* summaryPage = new QWidget;
    auto* summaryLay = new QVBoxLayout(summaryPage);
    summaryLay->addWidget(goodsHz_, 3);
    summaryLay->addWidget(goodsCaption_);
    summaryLay->addWidget(goodsListTh_, 2);

    // "明细表": the return movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsList");
    addMovementColumns(goodsList_);

    stack_ = new QStackedWidget;
    stack_->addWidget(billsPage);
    stack_->addWidget(summaryPage);
    stack_->addWidget(goodsList_);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addLayout(choice);
    lay->addWidget(stack_, 1);

    for (DataGrid* g : {thd_, thsp2_, goodsHz_, goodsListTh_, goodsList_}) {
        auto* menu = new QMenu(g);
        action(menu, "popPrint", QStringLiteral("打印(&Z)"));
        connect(menu->actions().constFirst(), &QAction::triggered, this,
                &ReturnQueryTab::printList);
        g->setContextMenu(menu);
    }
    for (DataGrid* g : {thd_, goodsHz_}) {
        connect(g, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
        connect(g->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { fillLower(); });
    }
    for (int i = 0; i < 3; ++i)
        connect(views_[i], &QRadioButton::clicked, this,
                [this, i] { setView(static_cast<View>(i)); });
    connect(key_, &QLineEdit::returnPressed, this, &ReturnQueryTab::runQuery);
    connect(btnQuery, &QPushButton::clicked, this, &ReturnQueryTab::runQuery);
    connect(btnView, &QPushButton::clicked, this, &ReturnQueryTab::viewBill);
    connect(btnSearch, &QPushButton::clicked, this, &ReturnQueryTab::advancedSearch);
    connect(btnExit, &QPushButton::clicked, this, [this] { window()->close(); });
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runQuery(); }, Qt::WidgetWithChildrenShortcut);
}

void ReturnQueryTab::setUp() {
    ckFilter_.clear();
    operatorFilter_.clear();
    const DateRange r = OpeningRangeFromPreviousMonth(QDate::currentDate());
    setPeriod(r.from, r.to);
    view_ = View::Bills;
    views_[0]->setChecked(true);
    stack_->setCurrentIndex(0);
    runQuery();
}

void ReturnQueryTab::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

ReturnQuery ReturnQueryTab::query() const {
    ReturnQuery q;
    q.key = key_->text();
    q.date1 = date1_->date().toString(kDateFormat);
    q.date2 = date2_->date().toString(kDateFormat);
    q.ckSn = ckFilter_;
    q.operatorName = operatorFilter_;
    return q;
}

void ReturnQueryTab::queryKey(const QString& key) {
    key_->setText(key);
    runQuery();
}

void ReturnQueryTab::setView(View view) {
    view_ = view;
    views_[static_cast<int>(view)]->setChecked(true);
    stack_->setCurrentIndex(static_cast<int>(view));
    runQuery();
}

DataGrid* ReturnQueryTab::grid(View view) const {
    switch (view) {
        case View::Bills:
            return thd_;
        case View::Summary:
            return goodsHz_;
        case View::Details:
            break;
    }
    return goodsList_;
}

void ReturnQueryTab::runQuery() {
    const ReturnQuery q = query();
    Params params;
    try {
        switch (view_) {
            case View::Bills:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_Thd"), ReturnBillsSql(q, &params),
                                             params);
                break;
            case View::Summary:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsHZ"),
                                             ReturnGoodsSummarySql(q, &params), params);
                break;
            case View::Details:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsList"),
                                             ReturnMovementsSql(q, &params), params);
                break;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    DataGrid* g = grid(view_);
    if (view_ != View::Details && g->currentRow() < 0 && g->rowCount() > 0)
        g->setCurrentRow(g->visibleRows().value(0));
    fillLower();
}

void ReturnQueryTab::fillLower() {
    try {
        if (view_ == View::Bills) {
            const int row = thd_->currentRow();
            const QString no =
                row >= 0 ? ValueText(thd_->value(row, QStringLiteral("gl_djh"))) : QString();
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Thsp2"), ReturnBillLinesSql(), {no});
            billCaption_->setText(row >= 0
                                      ? no + QStringLiteral("  ") +
                                            ValueText(thd_->value(row, QStringLiteral("ghs_name")))
                                      : QString());
        } else if (view_ == View::Summary) {
            const int row = goodsHz_->currentRow();
            const QString goods =
                row >= 0 ? ValueText(goodsHz_->value(row, QStringLiteral("g_sn"))) : QString();
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsListTh"), ReturnGoodsMovementsSql(),
                                         {goods});
            goodsCaption_->setText(
                row >= 0 ? ValueText(goodsHz_->value(row, QStringLiteral("g_name"))) : QString());
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void ReturnQueryTab::advancedSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const ReturnQuery q = ApplySearchChoice(*choice);
    setPeriod(QDate::fromString(q.date1, kDateFormat), QDate::fromString(q.date2, kDateFormat));
    key_->setText(q.key);
    ckFilter_ = q.ckSn;
    operatorFilter_ = q.operatorName;
    runQuery();
}

void ReturnQueryTab::viewBill() {
    DataGrid* g = view_ == View::Bills ? thd_ : view_ == View::Summary ? goodsListTh_ : goodsList_;
    const int row = g->currentRow();
    if (row < 0) return;
    const QString no = ValueText(g->value(row, QStringLiteral("gl_djh")));
    BillHeader bill;
    try {
        bill = PostedReturnHeader(no);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (bill.billNo.isEmpty()) return;
    PreviewBillReport([&] { return PurchaseReturnReport(bill, ReturnPrintLinesSql()); }, this);
    QueryModel("Q_GoodsPrin")->clear();
}

void ReturnQueryTab::printList() {
    static const char* const titles[] = {"采购退货单据表", "商品采购退货汇总表",
                                         "商品采购退货明细表"};
    PreviewBillReport(
        [&] {
            return PeriodListReport(titles[int(view_)], date1_->date(), date2_->date(),
                                    grid(view_));
        },
        this);
}

}  // namespace jxc
