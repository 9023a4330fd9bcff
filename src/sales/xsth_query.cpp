/*
 * Builds the query tab for posted customer returns and connects its three views to their SQL. The
 * panel it derives from holds the period and key and calls the lambdas given here whenever a view
 * is loaded; they read match_ at that moment, so its value decides how the key is matched.
 * Previewing a return, closing the window and reading the chosen customer go through the callbacks
 * in host_, each of which may be unset.
 */
#include "xsth_query.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "bill_window_support.h"
#include "datagrid.h"
#include "partner_kind.h"
#include "query_grids.h"

namespace jxc {

using namespace bill_window;

CustomerReturnQueryTab::CustomerReturnQueryTab(CustomerReturnQueryHost host, QWidget* parent)
    : BillQueryPanel(QStringLiteral("客户/单据号："), false, parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("cxTabSheet2"));
    setKeyLookup(PartnerKind::Customer().lookup());

    // The state of the search command is taken from the search door at this moment, so the door
    // must be set before the tab is made.
    addTabButtons(
        static_cast<bool>(search), [this] { viewBill(); }, [this] { advancedSearch(); },
        [this] {
            // Without a host callback the top-level window holding the tab is closed instead.
            if (host_.closeWindow)
                host_.closeWindow();
            else
                window()->close();
        });

    // "单据表": the returns and the lines of the current one.
    xsthd_ = ReturnBillsGrid("gridXsthd", "Q_Xsthd", "th_xsrq", "kh_name", "客户名称");
    xsth2_ = ReturnLinesGrid("gridXsth2", "Q_Xsth2", "品种合计：");
    // The bills query gets the whole BillQuery, while the lines query below it needs just the
    // number of the current bill.
    addBillsView(
        xsthd_, "Q_Xsthd",
        [this](const BillQuery& q, Params* p) { return CustomerReturnBillsSql(q, match_, p); },
        "gl_djh", "kh_name", xsth2_, "Q_Xsth2", &CustomerReturnLinesSql, "", "销售退货单据表");

    // "汇总表": the goods returned and the return movements of the current item.
    goodsXsth_ = NamedQueryGrid("gridGoodsXsth", "Q_GoodsXsth");
    // The keys must match the columns the movement query returns. Here sl and zje are its aliases
    // with the sign turned, so returned goods show as positive numbers; the names come from the
    // movement row itself, not from a join.
    AddQueryColumns(goodsXsth_, {{"ghs_name", "客户名称", 130, QueryColumn::Text},
                                 {"gl_kdrq", "开单日期", 85, QueryColumn::Text},
                                 {"gl_djh", "单据号", 120, QueryColumn::Text},
                                 {"g_sn", "商品编号", 80, QueryColumn::Text},
                                 {"g_name", "商品名称", 130, QueryColumn::Text},
                                 {"gl_dj", "单价", 70, QueryColumn::Money},
                                 {"sl", "数量", 70, QueryColumn::Quantity},
                                 {"zje", "总金额", 90, QueryColumn::Money},
                                 {"dw_name", "单位", 45, QueryColumn::Text},
                                 {"gg_name", "规格型号", 80, QueryColumn::Text},
                                 {"color_name", "颜色", 50, QueryColumn::Text},
                                 {"ck_name", "仓库名称", 80, QueryColumn::Text},
                                 {"u_name", "经办人", 70, QueryColumn::Text}});
    AddSumFooters(goodsXsth_, "单据合计：", {"sl", "zje"});
    goodsKhHz_ = addSummaryView(
        "gridGoodsKhHZ", "Q_GoodsKhHZ",
        [this](const BillQuery& q, Params* p) {
            return CustomerReturnGoodsSummarySql(q, match_, p);
        },
        {"sl", "zje"}, goodsXsth_, "Q_GoodsXsth",
        [](const BillQuery&, const QString& goodsSn, Params* p) {
            *p = {goodsSn};
            // The period and key are left out on purpose of the lower grid's query: its single
            // parameter is the goods code, so it lists the item's return movements of all dates
            // and customers, and its footer can be higher than the summary row above.
            return CustomerReturnGoodsMovementsSql();
        },
        "", "商品销售退货汇总表");

    // "明细表": the return movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsListXt");
    AddQueryColumns(goodsList_, {{"gl_kdrq", "销售日期", 85, QueryColumn::Text},
                                 {"gl_djh", "单据号", 120, QueryColumn::Text},
                                 {"g_sn", "商品编号", 80, QueryColumn::Text},
                                 {"g_name", "商品名称", 130, QueryColumn::Text},
                                 {"dw_name", "单位", 45, QueryColumn::Text},
                                 {"gg_name", "规格型号", 80, QueryColumn::Text},
                                 {"ck_name", "仓库", 80, QueryColumn::Text},
                                 {"u_name", "经办人", 70, QueryColumn::Text},
                                 {"ghs_name", "客户名称", 130, QueryColumn::Text},
                                 {"gl_dj", "单价", 70, QueryColumn::Money},
                                 {"sl", "数量", 70, QueryColumn::Quantity},
                                 {"zje", "总金额", 90, QueryColumn::Money},
                                 {"color_name", "颜色", 50, QueryColumn::Text}});
    AddSumFooters(goodsList_, "记录数：", {"sl", "zje"});
    addDetailsView(
        goodsList_, "Q_GoodsListXt",
        [this](const BillQuery& q, Params* p) { return CustomerReturnMovementsSql(q, match_, p); },
        "商品销售退货明细表");

    addListPrintMenus({xsthd_, xsth2_, goodsKhHz_, goodsXsth_, goodsList_});
    // A double click views a return from the bill view only.
    connect(xsthd_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
}

void CustomerReturnQueryTab::queryCustomer() {
    // A missing callback counts as empty. The code goes along with the trimmed text, so that a
    // chosen customer can be found by code and a merely typed name still works as a key.
    queryKey(host_.customerSn ? host_.customerSn() : QString(),
             host_.customerText ? host_.customerText().trimmed() : QString());
}

void CustomerReturnQueryTab::advancedSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    const BillQuery q = takeSearch(*choice);
    // The SQL lambdas read match_ while open() loads the view, so it is switched just around that
    // call. Setting it back makes the next ordinary query match the typed key in the usual way
    // again.
    match_ = SalesKeyMatch::SearchCleaned;
    open(q);
    match_ = SalesKeyMatch::Query;
}

void CustomerReturnQueryTab::viewBill() {
    if (!host_.previewReturn) return;
    // The summary view uses its lower grid, since a summary row adds up several returns and has no
    // bill number of its own.
    DataGrid* g = view() == View::Bills     ? xsthd_
                  : view() == View::Summary ? goodsXsth_
                                            : goodsList_;
    if (g->currentRow() < 0) return;
    const bool bills = view() == View::Bills;
    // Bill rows hold the customer code in kh_sn and movement rows in ghs_sn, so the column changes
    // with the view, as does the print mode.
    host_.previewReturn(rowText(g, "gl_djh"), rowText(g, bills ? "kh_sn" : "ghs_sn"),
                        bills ? QStringLiteral("2") : QStringLiteral("3"));
}

}  // namespace jxc
