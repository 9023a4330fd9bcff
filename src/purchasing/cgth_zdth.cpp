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

#include "bill_query_panel.h"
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

QString rowText(const DataGrid* g, const char* field) {
    return BillQueryPanel::rowText(g, field);
}

}  // namespace

TF_Cgth_Zdth::TF_Cgth_Zdth(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgth_Zdth"));
    setWindowTitle(QStringLiteral("采购单据查询"));
    resize(1000, 620);

    panel_ = new BillQueryPanel(QStringLiteral("按供货商/单据号查询："), true, this);
    QHBoxLayout* top = panel_->topBar();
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
    panel_->addView({"rbBills", "单据表", jhd_, "Q_Jhd", &ReceiptBillsSql, jhsp2_, "Q_Jhsp2",
                     [this](const BillQuery&, Params* p) {
                         *p = {rowText(jhd_, "j_sn")};
                         return ReceiptBillLinesSql();
                     },
                     "lblBill",
                     [this]() -> QString {
                         return QStringLiteral("单据详细信息：") + rowText(jhd_, "j_sn") +
                                QStringLiteral("  ") + rowText(jhd_, "ghs_name");
                     },
                     "采购进货单据表"});

    // "汇总表": the goods purchased and the purchase movements of the current item.
    goodsHz_ = NamedQueryGrid("gridGoodsHZ", "Q_GoodsHZ");
    AddGoodsSummaryColumns(goodsHz_);
    sumFooters(goodsHz_, "品种合计：", {"sl", "zje", "g_kc"});
    goodsListCj_ = NamedQueryGrid("gridGoodsListCj", "Q_GoodsList");
    addMovementColumns(goodsListCj_);
    panel_->addView({"rbSummary", "汇总表", goodsHz_, "Q_GoodsHZ", &ReceiptGoodsSummarySql,
                     goodsListCj_, "Q_GoodsList",
                     [this](const BillQuery& q, Params* p) {
                         return ReceiptGoodsMovementsSql(q, rowText(goodsHz_, "g_sn"), p);
                     },
                     "lblGoods",
                     [this]() -> QString {
                         return QStringLiteral("单据详细信息：") + rowText(goodsHz_, "g_name");
                     },
                     "商品采购进货汇总表"});

    // "明细表": the purchase movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsList");
    addMovementColumns(goodsList_);

    panel_->addView({"rbDetails",
                     "明细表",
                     goodsList_,
                     "Q_GoodsList",
                     &ReceiptMovementsSql,
                     nullptr,
                     nullptr,
                     {},
                     nullptr,
                     {},
                     "商品采购进货明细表"});

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel_);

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
    connect(panel_->keyEdit(), &QLineEdit::returnPressed, this, &TF_Cgth_Zdth::runQuery);
    connect(btnQuery, &QPushButton::clicked, this, &TF_Cgth_Zdth::runQuery);
    connect(btnSearch, &QPushButton::clicked, this, &TF_Cgth_Zdth::detailSearch);
    connect(btnView, &QPushButton::clicked, this, &TF_Cgth_Zdth::viewBill);
    connect(btnWhole, &QPushButton::clicked, this, [this] { returnWholeBill(); });
    connect(printBills, &QAction::triggered, panel_, &BillQueryPanel::printList);
    connect(printContent, &QAction::triggered, this, [this] { printBill(true); });
    // The bill view offers a menu; the other views print their list at once.
    connect(btnPrint, &QPushButton::clicked, this, [this, btnPrint, printMenu] {
        if (view() == View::Bills)
            printMenu->popup(btnPrint->mapToGlobal(QPoint(0, btnPrint->height())));
        else
            panel_->printList();
    });
    connect(exportUpper, &QAction::triggered, this, [this] { grid(view())->exportToXls(); });
    connect(exportLower, &QAction::triggered, this,
            [this] { (view() == View::Bills ? jhsp2_ : goodsListCj_)->exportToXls(); });
    connect(btnExport, &QPushButton::clicked, this,
            [this, btnExport, exportMenu, exportUpper, exportLower] {
                if (view() == View::Details) {
                    goodsList_->exportToXls();
                    return;
                }
                const bool bills = view() == View::Bills;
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
    panel_->setOpeningPeriod();
    panel_->showView(0);
    ReceiptQuery plain;
    plain.date1 = panel_->query().date1;
    plain.date2 = panel_->query().date2;
    panel_->open(plain);
    if (callerTag == QLatin1String("cgjh")) {
        panel_->keyEdit()->setText(callerParam);
        runQuery();
    }
}

void TF_Cgth_Zdth::setPeriod(const QDate& from, const QDate& to) {
    panel_->setPeriod(from, to);
}

ReceiptQuery TF_Cgth_Zdth::query() const {
    return panel_->query();
}

TF_Cgth_Zdth::View TF_Cgth_Zdth::view() const {
    return static_cast<View>(panel_->view());
}

void TF_Cgth_Zdth::setView(View view) {
    panel_->setView(static_cast<int>(view));
}

DataGrid* TF_Cgth_Zdth::grid(View view) const {
    return panel_->grid(static_cast<int>(view));
}

void TF_Cgth_Zdth::runQuery() {
    panel_->runQuery();
}

void TF_Cgth_Zdth::detailSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const ReceiptQuery q = ApplySearchChoice(*choice);
    setPeriod(QDate::fromString(q.date1, kDateFormat), QDate::fromString(q.date2, kDateFormat));
    panel_->keyEdit()->setText(q.key);
    panel_->setFilters(q.ckSn, q.operatorName);
    callerParam.clear();
    runQuery();
}

QString TF_Cgth_Zdth::rowBillNo() const {
    switch (view()) {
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

bool TF_Cgth_Zdth::returnWholeBill() {
    const QString no = rowBillNo();
    if (no.isEmpty()) return false;
    if (!EnsureCgth()->prepareFromReceipt(no, 0)) return false;
    finishHandOver(false);
    return true;
}

bool TF_Cgth_Zdth::returnLine() {
    if (view() != View::Bills || jhsp2_->currentRow() < 0) return false;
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
