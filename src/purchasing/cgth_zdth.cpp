#include "cgth_zdth.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window.h"
#include "bill_window_support.h"
#include "cgjh_print.h"
#include "cgth.h"
#include "cgth_host.h"
#include "cgth_zdth_search.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"

namespace jxc {

using namespace bill_window;

TF_Cgth_Zdth* F_Cgth_Zdth = nullptr;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

void sumFooters(DataGrid* g, const char* countCaption, std::initializer_list<const char*> sums) {
    g->setFooter(0, FooterItem::Count(QString::fromUtf8(countCaption)));
    for (const char* f : sums) g->setFooter(QLatin1String(f), FooterItem::Sum());
}

// The purchase movement rows' columns (summary's lower grid and detail view).
void addMovementColumns(DataGrid* g) {
    AddQueryColumns(g, {{"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                        {"gl_djh", "单据号", 120, QueryColumn::Text},
                        {"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 130, QueryColumn::Text},
                        {"gl_dj", "单价", 70, QueryColumn::Money},
                        {"gl_sl", "数量", 70, QueryColumn::Quantity},
                        {"gl_zje", "总金额", 90, QueryColumn::Money},
                        {"dw_name", "单位", 45, QueryColumn::Text},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"ck_name", "仓库名称", 80, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text},
                        {"ghs_name", "供货商名称", 130, QueryColumn::Text}});
    sumFooters(g, "记录数：", {"gl_sl", "gl_zje"});
}

QString rowText(DataGrid* g, const char* field) {
    const int row = g->currentRow();
    return row >= 0 ? ValueText(g->value(row, QLatin1String(field))) : QString();
}

}  // namespace

TF_Cgth_Zdth::TF_Cgth_Zdth(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgth_Zdth"));
    setWindowTitle(QStringLiteral("采购单据查询"));
    resize(1000, 620);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("开单日期：")));
    date1_ = billDateEdit("dtpDate1");
    date2_ = billDateEdit("dtpDate2");
    top->addWidget(date1_);
    top->addWidget(new QLabel(QStringLiteral("至")));
    top->addWidget(date2_);
    QMenu* presets = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    presets->setObjectName(QStringLiteral("pmDates"));
    menuButton(top, "btnDates", QStringLiteral("▼"), presets)->setFocusPolicy(Qt::NoFocus);
    top->addWidget(new QLabel(QStringLiteral("按供货商/单据号查询：")));
    key_ = keyEdit("tkey", 0);
    key_->setPlaceholderText(QStringLiteral("回车键开始查询"));
    key_->setMinimumWidth(180);  // room for a supplier name and the hint
    top->addWidget(key_, 1);
    QPushButton* btnQuery = button(top, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnSearch = button(top, "btnSearch", QStringLiteral("详细查找"));
    btnSearch->setEnabled(static_cast<bool>(search));
    QPushButton* btnView = button(top, "btnView", QStringLiteral("查看单据"));
    QPushButton* btnWhole = button(top, "btnZdth", QStringLiteral("整单退货"));

    auto* printMenu = new QMenu(this);
    QAction* printBills = action(printMenu, "miPrintList", QStringLiteral("打印单据清单(&Y)"));
    QAction* printContent = action(printMenu, "miPrintBill", QStringLiteral("打印单据内容(&Z)"));
    QPushButton* btnPrint = button(top, "btnPrint", QStringLiteral("打印"));
    auto* exportMenu = new QMenu(this);
    QAction* exportUpper = action(exportMenu, "miExportUpper", QString());
    QAction* exportLower = action(exportMenu, "miExportLower", QString());
    QPushButton* btnExport = button(top, "btnExport", QStringLiteral("导出"));
    QPushButton* btnExit = button(top, "btnExit", QStringLiteral("退出"));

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

    // "单据表": the receipts and the lines of the current one.
    jhd_ = NamedQueryGrid("gridJhd", "Q_Jhd");
    AddQueryColumns(jhd_, {{"j_sn", "单据号", 120, QueryColumn::Text},
                           {"j_jhrq", "开单日期", 85, QueryColumn::Text},
                           {"ghs_name", "供货商名称", 140, QueryColumn::Text},
                           {"ck_name", "仓库名称", 80, QueryColumn::Text},
                           {"j_yfje", "应付金额", 90, QueryColumn::Money},
                           {"j_sfje", "实付金额", 90, QueryColumn::Money},
                           {"wfje", "欠款金额", 90, QueryColumn::Money},
                           {"j_yhje", "优惠金额", 70, QueryColumn::Money},
                           {"gtype", "单据类型", 70, QueryColumn::Text},
                           {"j_sn2", "原始单号", 90, QueryColumn::Text},
                           {"u_name", "经办人", 70, QueryColumn::Text},
                           {"a_name", "操作员", 70, QueryColumn::Text},
                           {"j_note", "备注", 140, QueryColumn::Text}});
    sumFooters(jhd_, "单据合计：", {"j_yfje", "j_sfje", "wfje", "j_yhje"});
    jhd_->setFooter(QStringLiteral("j_jhrq"), FooterItem::Count(QString()));
    jhd_->setToolTip(QStringLiteral("已做过“整单退货”的采购单，“类型”字段显示为红色文字。"));
    jhd_->setRedPredicate([this](const QModelIndex& index) {
        return index.column() == jhd_->columnOf(QStringLiteral("gtype")) &&
               jhd_->value(index.row(), QStringLiteral("j_th")).toInt() == 1;
    });
    jhsp2_ = NamedQueryGrid("gridJhsp2", "Q_Jhsp2");
    AddQueryColumns(jhsp2_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                             {"g_name", "商品名称", 140, QueryColumn::Text},
                             {"gg_name", "规格型号", 80, QueryColumn::Text},
                             {"color_name", "颜色", 50, QueryColumn::Text},
                             {"dw_name", "单位", 45, QueryColumn::Text},
                             {"jh_dj", "单价", 70, QueryColumn::Money},
                             {"jh_sl", "数量", 70, QueryColumn::Quantity},
                             {"jh_zje", "总金额", 90, QueryColumn::Money}});
    sumFooters(jhsp2_, "品种合计：", {"jh_sl", "jh_zje"});
    billCaption_ = new QLabel;
    billCaption_->setObjectName(QStringLiteral("lblBill"));
    auto* billsPage = new QWidget;
    auto* billsLay = new QVBoxLayout(billsPage);
    billsLay->addWidget(jhd_, 3);
    billsLay->addWidget(billCaption_);
    billsLay->addWidget(jhsp2_, 2);

    // "汇总表": the goods purchased and the purchase movements of the current item.
    goodsHz_ = NamedQueryGrid("gridGoodsHZ", "Q_GoodsHZ");
    AddGoodsSummaryColumns(goodsHz_);
    sumFooters(goodsHz_, "品种合计：", {"sl", "zje", "g_kc"});
    goodsListCj_ = NamedQueryGrid("gridGoodsListCj", "Q_GoodsList");
    addMovementColumns(goodsListCj_);
    goodsCaption_ = new QLabel;
    goodsCaption_->setObjectName(QStringLiteral("lblGoods"));
    auto* summaryPage = new QWidget;
    auto* summaryLay = new QVBoxLayout(summaryPage);
    summaryLay->addWidget(goodsHz_, 3);
    summaryLay->addWidget(goodsCaption_);
    summaryLay->addWidget(goodsListCj_, 2);

    // "明细表": the purchase movement rows.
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

    // Right-click menus: off while their grid is empty.
    auto* billMenu = new QMenu(jhd_);
    QAction* popWhole = action(billMenu, "popZdth", QStringLiteral("整单退货(&Y)"));
    QAction* popPrint = action(billMenu, "popPrint", QStringLiteral("打印单据内容(&Z)"));
    jhd_->setContextMenu(billMenu);
    connect(billMenu, &QMenu::aboutToShow, this, [this, popWhole, popPrint] {
        popWhole->setEnabled(jhd_->rowCount() > 0);
        popPrint->setEnabled(jhd_->rowCount() > 0);
    });
    auto* lineMenu = new QMenu(jhsp2_);
    QAction* popLine = action(lineMenu, "popTh", QStringLiteral("退货(&Z)"));
    jhsp2_->setContextMenu(lineMenu);
    connect(lineMenu, &QMenu::aboutToShow, this,
            [this, popLine] { popLine->setEnabled(jhsp2_->rowCount() > 0); });
    connect(popWhole, &QAction::triggered, this, [this] { returnWholeBill(); });
    connect(popPrint, &QAction::triggered, this, [this] { printBill(true); });
    connect(popLine, &QAction::triggered, this, [this] { returnLine(); });

    connect(jhd_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    connect(goodsList_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    for (DataGrid* g : {jhd_, goodsHz_})
        connect(g->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { fillLower(); });
    for (int i = 0; i < 3; ++i)
        connect(views_[i], &QRadioButton::clicked, this,
                [this, i] { setView(static_cast<View>(i)); });
    connect(key_, &QLineEdit::returnPressed, this, &TF_Cgth_Zdth::runQuery);
    connect(btnQuery, &QPushButton::clicked, this, &TF_Cgth_Zdth::runQuery);
    connect(btnSearch, &QPushButton::clicked, this, &TF_Cgth_Zdth::detailSearch);
    connect(btnView, &QPushButton::clicked, this, &TF_Cgth_Zdth::viewBill);
    connect(btnWhole, &QPushButton::clicked, this, [this] { returnWholeBill(); });
    connect(printBills, &QAction::triggered, this, &TF_Cgth_Zdth::printList);
    connect(printContent, &QAction::triggered, this, [this] { printBill(true); });
    // The bill view offers a menu; the other views print their list at once.
    connect(btnPrint, &QPushButton::clicked, this, [this, btnPrint, printMenu] {
        if (view_ == View::Bills)
            printMenu->popup(btnPrint->mapToGlobal(QPoint(0, btnPrint->height())));
        else
            printList();
    });
    connect(exportUpper, &QAction::triggered, this, [this] { grid(view_)->exportToXls(); });
    connect(exportLower, &QAction::triggered, this,
            [this] { (view_ == View::Bills ? jhsp2_ : goodsListCj_)->exportToXls(); });
    connect(btnExport, &QPushButton::clicked, this,
            [this, btnExport, exportMenu, exportUpper, exportLower] {
                if (view_ == View::Details) {
                    goodsList_->exportToXls();
                    return;
                }
                const bool bills = view_ == View::Bills;
                exportUpper->setText(bills ? QStringLiteral("采购单据表(&Y)")
                                           : QStringLiteral("汇总表(&Y)"));
                exportLower->setText(bills ? QStringLiteral("单据的详细信息(&Z)")
                                           : QStringLiteral("商品采购明细表(&Z)"));
                exportMenu->popup(btnExport->mapToGlobal(QPoint(0, btnExport->height())));
            });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runQuery(); }, Qt::WidgetWithChildrenShortcut);
}

void TF_Cgth_Zdth::Activate() {
    currentBillNo.clear();
    const DateRange r = OpeningRangeFromPreviousMonth(QDate::currentDate());
    setPeriod(r.from, r.to);
    view_ = View::Bills;
    views_[0]->setChecked(true);
    stack_->setCurrentIndex(0);
    ReceiptQuery plain;
    plain.date1 = r.from.toString(kDateFormat);
    plain.date2 = r.to.toString(kDateFormat);
    openQuery(plain);
    if (callerTag == QLatin1String("cgjh")) {
        key_->setText(callerParam);
        runQuery();
    }
}

void TF_Cgth_Zdth::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

ReceiptQuery TF_Cgth_Zdth::query() const {
    ReceiptQuery q;
    q.key = key_->text();
    q.date1 = date1_->date().toString(kDateFormat);
    q.date2 = date2_->date().toString(kDateFormat);
    q.ckSn = ckFilter_;
    q.operatorName = operatorFilter_;
    return q;
}

void TF_Cgth_Zdth::setView(View view) {
    view_ = view;
    views_[static_cast<int>(view)]->setChecked(true);
    stack_->setCurrentIndex(static_cast<int>(view));
    runQuery();
}

DataGrid* TF_Cgth_Zdth::grid(View view) const {
    switch (view) {
        case View::Bills:
            return jhd_;
        case View::Summary:
            return goodsHz_;
        case View::Details:
            break;
    }
    return goodsList_;
}

void TF_Cgth_Zdth::runQuery() {
    openQuery(query());
}

void TF_Cgth_Zdth::openQuery(const ReceiptQuery& q) {
    Params params;
    try {
        switch (view_) {
            case View::Bills:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jhd"), ReceiptBillsSql(q, &params),
                                             params);
                break;
            case View::Summary:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsHZ"),
                                             ReceiptGoodsSummarySql(q, &params), params);
                break;
            case View::Details:
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsList"),
                                             ReceiptMovementsSql(q, &params), params);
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

void TF_Cgth_Zdth::fillLower() {
    try {
        if (view_ == View::Bills) {
            const QString no = rowText(jhd_, "j_sn");
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jhsp2"), ReceiptBillLinesSql(), {no});
            billCaption_->setText(no.isEmpty()
                                      ? QString()
                                      : QStringLiteral("单据详细信息：") + no +
                                            QStringLiteral("  ") + rowText(jhd_, "ghs_name"));
        } else if (view_ == View::Summary) {
            const QString goods = rowText(goodsHz_, "g_sn");
            Params params;
            const QString sql = ReceiptGoodsMovementsSql(query(), goods, &params);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsList"), sql, params);
            goodsCaption_->setText(goods.isEmpty() ? QString()
                                                   : QStringLiteral("单据详细信息：") +
                                                         rowText(goodsHz_, "g_name"));
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Cgth_Zdth::detailSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const ReceiptQuery q = ApplySearchChoice(*choice);
    setPeriod(QDate::fromString(q.date1, kDateFormat), QDate::fromString(q.date2, kDateFormat));
    key_->setText(q.key);
    ckFilter_ = q.ckSn;
    operatorFilter_ = q.operatorName;
    callerParam.clear();
    runQuery();
}

QString TF_Cgth_Zdth::rowBillNo() const {
    switch (view_) {
        case View::Bills:
            return rowText(jhd_, "j_sn");
        case View::Summary:
            return rowText(goodsListCj_, "gl_djh");
        case View::Details:
            break;
    }
    return rowText(goodsList_, "gl_djh");
}

void TF_Cgth_Zdth::viewBill() {
    printBill(false);
}

void TF_Cgth_Zdth::printBill(bool direct) {
    const QString no = rowBillNo();
    if (no.isEmpty()) return;
    BillHeader bill;
    try {
        bill = PostedReceiptHeader(no);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (bill.billNo.isEmpty()) return;
    const auto make = [&] { return PurchaseBillReport(bill, ReceiptPrintLinesSql()); };
    if (direct) {
        // Printed at once on the default printer, without the print dialog.
        try {
            QPrinter printer;
            make().print(&printer);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    } else {
        PreviewBillReport(make, this);
    }
    QueryModel("Q_GoodsPrin")->clear();
}

void TF_Cgth_Zdth::printList() {
    static const char* const titles[] = {"采购进货单据表", "商品采购进货汇总表",
                                         "商品采购进货明细表"};
    PreviewBillReport(
        [&] {
            return PeriodListReport(titles[int(view_)], date1_->date(), date2_->date(),
                                    grid(view_));
        },
        this);
}

bool TF_Cgth_Zdth::returnWholeBill() {
    const QString no = rowBillNo();
    if (no.isEmpty()) return false;
    if (!EnsureCgth()->prepareFromReceipt(no, 0)) return false;
    finishHandOver(false);
    return true;
}

bool TF_Cgth_Zdth::returnLine() {
    if (view_ != View::Bills || jhsp2_->currentRow() < 0) return false;
    const QString no = rowText(jhd_, "j_sn");
    const qint64 lineId = jhsp2_->value(jhsp2_->currentRow(), QStringLiteral("id")).toLongLong();
    if (no.isEmpty() || !EnsureCgth()->prepareFromReceipt(no, lineId)) return false;
    finishHandOver(true);
    return true;
}

void TF_Cgth_Zdth::finishHandOver(bool closeAfter) {
    // Opened by the return window: back to it. Otherwise the return window is shown over
    // this query, which stays open after a whole bill and closes after one line.
    if (openMode == QLatin1String("cgth")) {
        accept();
        return;
    }
    ShowModal(EnsureCgth());
    if (closeAfter)
        accept();
    else
        runQuery();
}

TF_Cgth_Zdth* EnsureCgthZdth() {
    if (!F_Cgth_Zdth) F_Cgth_Zdth = new TF_Cgth_Zdth();
    return F_Cgth_Zdth;
}

void RegisterCgthZdth() {
    TF_Cgth_Zdth::search = [] {
        return RunBillSearch(EnsureCgthZdthSearch(), QStringLiteral("cgth_zdth"));
    };
    ReturnDoors::billQuery = [] { ShowModal(EnsureCgthZdth()); };
}

}  // namespace jxc
