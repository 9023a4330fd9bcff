#pragma once
// The tab "退货查询" of the customer return window: the posted customer returns of a
// period as bills with their lines ("单据表"), as a sum per goods item with its return
// movements ("汇总表") or as the return movement rows ("明细表"); one return previewed
// through the window, each list printed. Nothing here writes to the database.

#include <functional>
#include <optional>

#include "bill_query_panel.h"
#include "xsth_query_logic.h"

namespace jxc {

// What the tab needs of the window that holds it.
struct CustomerReturnQueryHost {
    // Previews one posted return as "顾客退货单" for its customer, in print mode "2" (from
    // the bill view) or "3" (from a movement row); the customer of the return being
    // entered stays as it is.
    std::function<void(const QString& billNo, const QString& khSn, const QString& printMode)>
        previewReturn;
    // The window's customer text, the key of "退货信息查询(&Y)".
    std::function<QString()> customerText;
    // The code of the customer the window has chosen; empty when none.
    std::function<QString()> customerSn;
    // "退出": closes the window (its own closing questions included).
    std::function<void()> closeWindow;
};

class CustomerReturnQueryTab : public BillQueryPanel {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details };

    explicit CustomerReturnQueryTab(CustomerReturnQueryHost host, QWidget* parent = nullptr);

    // "高级查询": the search dialog shown modally for "xsth", its choice when confirmed.
    // Without it the command is off.
    static inline std::function<std::optional<BillSearchChoice>()> search;

    // "退货信息查询(&Y)": the window's customer taken into the key box, queried.
    void queryCustomer();
    void setView(View view) { BillQueryPanel::setView(static_cast<int>(view)); }
    View view() const { return static_cast<View>(BillQueryPanel::view()); }
    // "高级查询": a confirmed search writes its period into the tab and loads the chosen
    // view once with its customer, warehouse and operator; the key field stays and later
    // queries do not keep those conditions. Esc changes nothing.
    void advancedSearch();
    // "查看单据": previews the return of the current row of the chosen view (the summary
    // view: of its lower grid's current movement row). Nothing when there is none.
    void viewBill();

    DataGrid* grid(View view) const { return BillQueryPanel::grid(static_cast<int>(view)); }
    DataGrid* linesGrid() const { return xsth2_; }
    DataGrid* movementsGrid() const { return goodsXsth_; }

private:
    CustomerReturnQueryHost host_;
    SalesKeyMatch match_ = SalesKeyMatch::Query;
    DataGrid* xsthd_;
    DataGrid* xsth2_;
    DataGrid* goodsKhHz_;
    DataGrid* goodsXsth_;
    DataGrid* goodsList_;
};

}  // namespace jxc
