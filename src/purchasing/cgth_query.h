#pragma once
// The tab "退货查询" of the purchase return window: the posted returns of a period as
// bills with their lines ("单据表"), as a sum per goods item with its return movements
// ("汇总表") or as the return movement rows ("明细表"); a bill previewed as
// "采购退货单" and each list printed. Nothing here writes to the database.

#include <functional>
#include <optional>

#include "bill_query_panel.h"
#include "cgth_query_logic.h"

namespace jxc {

class ReturnQueryTab : public BillQueryPanel {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details };

    explicit ReturnQueryTab(QWidget* parent = nullptr);

    // The advanced search ("高级查询"): the dialog shown modally, its choice when
    // confirmed. Without it the command is off.
    static inline std::function<std::optional<BillSearchChoice>()> search;

    void setView(View view) { BillQueryPanel::setView(static_cast<int>(view)); }
    View view() const { return static_cast<View>(BillQueryPanel::view()); }
    // "高级查询": a confirmed search takes over period, key and filters and queries.
    void advancedSearch();
    // "查看单据": previews the return of the current row of the chosen view.
    void viewBill();

    DataGrid* grid(View view) const { return BillQueryPanel::grid(static_cast<int>(view)); }
    DataGrid* linesGrid() const { return thsp2_; }
    DataGrid* movementsGrid() const { return goodsListTh_; }

private:
    DataGrid* thd_;
    DataGrid* thsp2_;
    DataGrid* goodsHz_;
    DataGrid* goodsListTh_;
    DataGrid* goodsList_;
};

}  // namespace jxc
