/*
 * Shows the posted purchase receipts in three views of one query panel: bills with their lines,
 * sums per goods item with movements, and plain movement rows. The constructor ties each list to a
 * query name and a statement builder, which gets the panel's period, key and filters. The row
 * methods turn the current row of the front view into a receipt number, from which a whole receipt
 * or one line goes into the return window. RegisterCgthZdth has to run before the first
 * EnsureCgthZdth, because the constructor reads whether the search function is set.
 */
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
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"

namespace jxc {

using namespace bill_window;

// Null until EnsureCgthZdth creates the window, so code that uses it directly must test it first.
TF_Cgth_Zdth* F_Cgth_Zdth = nullptr;

namespace {

// The purchase movement rows' columns (summary's lower grid and detail view).
void addMovementColumns(DataGrid* g) {
    // The statements behind both grids return whole jxc_goodslist rows, so one set of columns fits
    // the two.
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
    AddSumFooters(g, "记录数：", {"gl_sl", "gl_zje"});
}

QString rowText(const DataGrid* g, const char* field) {
    return BillQueryPanel::rowText(g, field);
}

}  // namespace

TF_Cgth_Zdth::TF_Cgth_Zdth(QWidget* parent)
    : BillQueryWindow(QStringLiteral("F_Cgth_Zdth"), QStringLiteral("采购单据查询"),
                      QStringLiteral("按供货商/单据号查询："), static_cast<bool>(search), parent) {
    // "单据表": the receipts and the lines of the current one.
    jhd_ = PostedBillsGrid({"gridJhd", "Q_Jhd", "j_sn", "j_jhrq", "ghs_name", "供货商名称",
                            "j_yfje", "应付金额", "j_sfje", "实付金额", "j_yhje", "j_sn2", "j_note",
                            "j_th", "采购单"});
    jhsp2_ = PostedBillLinesGrid("gridJhsp2", "Q_Jhsp2", "jh_dj", "jh_sl", "jh_zje");
    panel()->setKeyLookup(PartnerKind::Supplier().lookup());
    panel()->addBillsView(jhd_, "Q_Jhd", &ReceiptBillsSql, "j_sn", "ghs_name", jhsp2_, "Q_Jhsp2",
                          &ReceiptBillLinesSql, "单据详细信息：", "采购进货单据表");

    // "汇总表": the goods purchased and the purchase movements of the current item.
    goodsListCj_ = NamedQueryGrid("gridGoodsListCj", "Q_GoodsListCj");
    addMovementColumns(goodsListCj_);
    goodsHz_ = panel()->addSummaryView(
        "gridGoodsHZ", "Q_GoodsHZCj", &ReceiptGoodsSummarySql, {"sl", "zje", "g_kc"}, goodsListCj_,
        "Q_GoodsListCj", &ReceiptGoodsMovementsSql, "单据详细信息：", "商品采购进货汇总表");

    // "明细表": the purchase movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsListCj");
    addMovementColumns(goodsList_);

    panel()->addDetailsView(goodsList_, "Q_GoodsListCj", &ReceiptMovementsSql,
                            "商品采购进货明细表");

    // Right-click menus: off while their grid is empty.
    addReturnMenus({jhd_}, jhd_, jhsp2_);
    setExport(static_cast<int>(View::Bills), jhd_, QStringLiteral("采购单据表(&Y)"), jhsp2_,
              QStringLiteral("单据的详细信息(&Z)"));
    setExport(static_cast<int>(View::Summary), goodsHz_, QStringLiteral("汇总表(&Y)"), goodsListCj_,
              QStringLiteral("商品采购明细表(&Z)"));
    setExport(static_cast<int>(View::Details), goodsList_);
    connect(jhd_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    connect(goodsList_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
}

void TF_Cgth_Zdth::Activate() {
    currentBillNo.clear();
    openPlain(QStringLiteral("cgjh"), currentSupplierCode);
}

TF_Cgth_Zdth::View TF_Cgth_Zdth::view() const {
    // The enum values are the panel's view indices (Bills 0, Summary 1, Details 2), used for
    // setExport as well, so their order can't be changed on its own.
    return static_cast<View>(panel()->view());
}

void TF_Cgth_Zdth::setView(View view) {
    panel()->setView(static_cast<int>(view));
}

DataGrid* TF_Cgth_Zdth::grid(View view) const {
    return panel()->grid(static_cast<int>(view));
}

// A cancelled dialog leaves period, key and filters as they were, since the panel is touched only
// once there is a choice. The query that takeSearch builds from it is the one given to keepSearch.
void TF_Cgth_Zdth::detailSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const BillQuery q = panel()->takeSearch(*choice);
    callerParam.clear();
    panel()->keepSearch(q);
}

// The number sits in a different grid or field for each view: j_sn in the bill list, gl_djh in the
// movement rows. In the summary view the lower grid is asked, because a summed goods item may come
// from several receipts. Details leaves the switch for the final return.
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

BillHeader TF_Cgth_Zdth::postedHeader(const QString& billNo) const {
    return PostedReceiptHeader(billNo);
}

Report TF_Cgth_Zdth::billReport(const BillHeader& bill) const {
    return PurchaseBillReport(bill, ReceiptPrintLinesSql());
}

// Works from all three views, since rowBillNo finds the number. Line id 0 stands for the whole
// receipt, and a refusal by prepareFromReceipt ends the command before the return window is
// opened.
bool TF_Cgth_Zdth::returnWholeBill() {
    const QString no = rowBillNo();
    if (no.isEmpty()) return false;
    if (!EnsureCgth()->prepareFromReceipt(no, 0)) return false;
    finishHandOver(false, QStringLiteral("cgth"), [] { ShowModal(EnsureCgth()); });
    return true;
}

bool TF_Cgth_Zdth::returnLine() {
    if (view() != View::Bills || jhsp2_->currentRow() < 0) return false;
    const QString no = rowText(jhd_, "j_sn");
    // The id is that of the jxc_jhsp row: ReceiptBillLinesSql selects a.* from the lines and takes
    // no id from the goods.
    const qint64 lineId = jhsp2_->value(jhsp2_->currentRow(), QStringLiteral("id")).toLongLong();
    if (no.isEmpty() || !EnsureCgth()->prepareFromReceipt(no, lineId)) return false;
    finishHandOver(true, QStringLiteral("cgth"), [] { ShowModal(EnsureCgth()); });
    return true;
}

TF_Cgth_Zdth* EnsureCgthZdth() {
    if (!F_Cgth_Zdth) F_Cgth_Zdth = new TF_Cgth_Zdth();
    return F_Cgth_Zdth;
}

// Only stores functions; the windows are created when a door is first used. billQueryShown tests
// the pointer instead of calling EnsureCgthZdth, so that asking doesn't create the window.
void RegisterCgthZdth() {
    TF_Cgth_Zdth::search = [] {
        return RunBillSearch(EnsureCgthZdthSearch(), QStringLiteral("cgth_zdth"));
    };
    ReturnDoors::billQuery = [] { ShowModal(EnsureCgthZdth()); };
    ReturnDoors::billQueryShown = [] { return F_Cgth_Zdth && F_Cgth_Zdth->isVisible(); };
}

}  // namespace jxc
