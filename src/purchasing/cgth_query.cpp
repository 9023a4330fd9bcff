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
    AddSumFooters(g, "记录数：", {"sl", "zje"});
}

}  // namespace

ReturnQueryTab::ReturnQueryTab(QWidget* parent)
    : BillQueryPanel(QStringLiteral("供货商/单据号："), false, parent) {
    setObjectName(QStringLiteral("cxTabSheet2"));

    addTabButtons(
        static_cast<bool>(search), [this] { viewBill(); }, [this] { advancedSearch(); },
        [this] { window()->close(); });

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
    AddSumFooters(thd_, "单据合计：", {"yfje", "sfje", "wfje", "yhje"});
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
    AddSumFooters(thsp2_, "品种合计", {"th_sl", "th_zje"});
    addView({"rbBills", "单据表", thd_, "Q_Thd", &ReturnBillsSql, thsp2_, "Q_Thsp2",
             [this](const BillQuery&, Params* p) {
                 *p = {rowText(thd_, "gl_djh")};
                 return ReturnBillLinesSql();
             },
             "lblBill",
             [this]() -> QString {
                 return rowText(thd_, "gl_djh") + QStringLiteral("  ") + rowText(thd_, "ghs_name");
             },
             "采购退货单据表"});

    // "汇总表": the goods returned and the return movements of the current item.
    goodsHz_ = NamedQueryGrid("gridGoodsHZ", "Q_GoodsHZ");
    AddGoodsSummaryColumns(goodsHz_);
    AddSumFooters(goodsHz_, "品种合计：", {"sl", "zje"});
    goodsListTh_ = NamedQueryGrid("gridGoodsListTh", "Q_GoodsListTh");
    addMovementColumns(goodsListTh_);
    addView({"rbSummary", "汇总表", goodsHz_, "Q_GoodsHZ", &ReturnGoodsSummarySql, goodsListTh_,
             "Q_GoodsListTh",
             [this](const BillQuery&, Params* p) {
                 *p = {rowText(goodsHz_, "g_sn")};
                 return ReturnGoodsMovementsSql();
             },
             "lblGoods", [this] { return rowText(goodsHz_, "g_name"); }, "商品采购退货汇总表"});

    // "明细表": the return movement rows.
    goodsList_ = NamedQueryGrid("gridGoodsList", "Q_GoodsList");
    addMovementColumns(goodsList_);

    addView({"rbDetails",
             "明细表",
             goodsList_,
             "Q_GoodsList",
             &ReturnMovementsSql,
             nullptr,
             nullptr,
             {},
             nullptr,
             {},
             "商品采购退货明细表"});

    addListPrintMenus({thd_, thsp2_, goodsHz_, goodsListTh_, goodsList_});
    for (DataGrid* g : {thd_, goodsHz_})
        connect(g, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runQuery(); }, Qt::WidgetWithChildrenShortcut);
}

void ReturnQueryTab::advancedSearch() {
    if (!search) return;
    const std::optional<BillSearchChoice> choice = search();
    if (!choice) return;
    keepSearch(takeSearch(*choice));
}

void ReturnQueryTab::viewBill() {
    DataGrid* g = view() == View::Bills     ? thd_
                  : view() == View::Summary ? goodsListTh_
                                            : goodsList_;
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

}  // namespace jxc
