/*
 * Shows posted purchase returns in three views: bills with their lines, totals per goods item with
 * its movements, and plain movement rows. The constructor ties each grid to a named query and to a
 * statement from the query logic, and the base panel supplies period, key and filters. A bill is
 * previewed from the number in the current row of the view's grid. The search function must be set
 * before the tab is built, as its button is enabled just once.
 */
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
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"

namespace jxc {

using namespace bill_window;

namespace {

// The return movement rows' columns (summary's lower grid and detail view).
void addMovementColumns(DataGrid* g) {
    // The names must match the columns of the movement statements. There sl and zje are gl_sl and
    // gl_zje times -1, so a movement stored as -3 is listed and summed as 3.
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
    AddSumFooters(g, "记录数：", {"sl", "zje"});
}

}  // namespace

ReturnQueryTab::ReturnQueryTab(QWidget* parent)
    : BillQueryPanel(QStringLiteral("供货商/单据号："), false, parent) {
    setObjectName(QStringLiteral("cxTabSheet2"));
    setKeyLookup(PartnerKind::Supplier().lookup());

    addTabButtons(
        static_cast<bool>(search), [this] { viewBill(); }, [this] { advancedSearch(); },
        [this] { window()->close(); });

    // "单据表": the returns and the lines of the current one.
    thd_ = ReturnBillsGrid("gridThd", "Q_Thd", "th_thrq", "ghs_name", "供货商名称");
    thsp2_ = ReturnLinesGrid("gridThsp2", "Q_Thsp2", "品种合计");
    // The lower grid's statement has a single parameter, the gl_djh of the current bill.
    addBillsView(thd_, "Q_Thd", &ReturnBillsSql, "gl_djh", "ghs_name", thsp2_, "Q_Thsp2",
                 &ReturnBillLinesSql, "", "采购退货单据表");

    // "汇总表": the goods returned and the return movements of the current item.
    goodsListTh_ = NamedQueryGrid("gridGoodsListTh", "Q_GoodsListTh");
    addMovementColumns(goodsListTh_);
    goodsHz_ = addSummaryView(
        "gridGoodsHZ", "Q_GoodsHZ", &ReturnGoodsSummarySql, {"sl", "zje"}, goodsListTh_,
        "Q_GoodsListTh",
        [](const BillQuery&, const QString& goodsSn, Params* p) {
            *p = {goodsSn};
            // The period is ignored here: the goods code is the only parameter, so the lower list
            // shows the item's return movements of all dates, while the totals above cover the
            // chosen period.
            return ReturnGoodsMovementsSql();
        },
        "", "商品采购退货汇总表");

    // "明细表": the return movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsList");
    addMovementColumns(goodsList_);

    addDetailsView(goodsList_, "Q_GoodsList", &ReturnMovementsSql, "商品采购退货明细表");

    addListPrintMenus({thd_, thsp2_, goodsHz_, goodsListTh_, goodsList_});
    // An activated summary row is a goods item, not a bill; viewBill then takes the number from
    // the current row of the movements below it.
    for (DataGrid* g : {thd_, goodsHz_})
        connect(g, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    // The shortcut's context limits F2 to when the focus is inside this tab, leaving the key free
    // for the window's other pages.
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runQuery(); }, Qt::WidgetWithChildrenShortcut);
}

// A cancelled dialog returns no choice, and the present period, key and filters then stay as they
// are.
void ReturnQueryTab::advancedSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    keepSearch(takeSearch(*choice));
}

void ReturnQueryTab::viewBill() {
    // The summary view reads its lower grid, since goods totals carry no bill number.
    DataGrid* g = view() == View::Bills     ? thd_
                  : view() == View::Summary ? goodsListTh_
                                            : goodsList_;
    const int row = g->currentRow();
    // Without a current row, as in an empty list, there is nothing to preview.
    if (row < 0) return;
    const QString no = ValueText(g->value(row, QStringLiteral("gl_djh")));
    // The function captures the local number by reference, so it has to be called before viewBill
    // returns.
    ShowPostedBill([&] { return PostedReturnHeader(no); },
                   [this](const BillHeader& bill) {
                       PreviewBillReport(
                           [&] { return PurchaseReturnReport(bill, ReturnPrintLinesSql()); }, this);
                   },
                   this);
}

}  // namespace jxc
