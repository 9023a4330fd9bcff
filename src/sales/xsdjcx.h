#pragma once
// The sales bill query "销售单据查询": the posted sales bills of a period as bills with
// their lines ("单据表"), as a sum per goods item with its sales movements ("汇总表"), as
// the sales movement rows with their profit ("明细表") and as a chart of daily sales
// ("日销售统计图"); a bill previewed or printed as "商品销售单", the lists printed and
// exported, and a whole bill or one of its lines handed to the customer return window.

#include <functional>
#include <optional>

#include "bill_query_window.h"
#include "taken_box.h"
#include "xsdjcx_logic.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;

// The customer return window as the query reaches it; empty until that window is part
// of the program, and the return actions then say that it is not available.
struct SalesQueryDoors {
    // Hands a sale into the return window (a new return number drawn unless the return
    // window opened the query): the whole bill for lineId 0, else that line of
    // jxc_lsxssp. False when the return window refused it (its message shown).
    static inline std::function<bool(const QString& saleNo, qint64 lineId)> returnSale;
    // Shows the return window modally.
    static inline std::function<void()> showReturnWindow;
};

class TF_Xsdjcx : public BillQueryWindow {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details, Chart };

    explicit TF_Xsdjcx(QWidget* parent = nullptr);

    // "详细查找": the search dialog shown modally for "xsdjcx", its choice when confirmed.
    // Without it the command is off.
    static inline std::function<std::optional<BillSearchChoice>()> search;

    void setView(View view);
    View view() const;
    // "详细查找": a confirmed search writes its period into the window and loads the chosen
    // view once with its customer, warehouse and operator; the key field stays and the
    // window's own searches never keep those conditions. Not in the chart view.
    void detailSearch() override;
    // "整单退货": the sale of the current row handed over whole; "退货(&Z)": the current
    // line of the bill view. False when nothing was handed over (no row, refused, or the
    // return window is not available, each with its message).
    bool returnWholeBill() override;
    bool returnLine() override;

    // The chart: its content ("销售总金额", "销售总数量", "销售总利润") and kind (bars or a
    // curve), redrawn at once; a goods item chosen for it (empty: all goods).
    void setChartContent(const QString& content);
    void setChartCurve(bool curve);
    void chooseChartGoods(const QString& goodsSn, const QString& goodsName);

    DataGrid* grid(View view) const;  // the upper grid of a view (none for the chart)
    DataGrid* linesGrid() const { return lsxssp2_; }
    DataGrid* movementsGrid() const { return gList_; }
    ChartView* chart() const { return chart_; }

protected:
    // Each showing: the bill view over the first day of the previous month to today,
    // without key; the chart on "销售总数量" as bars; the key of an opener that asks for
    // it ("spxs") searched.
    void Activate() override;
    QString rowBillNo() const override;
    BillHeader postedHeader(const QString& billNo) const override;
    Report billReport(const BillHeader& bill) const override;
    // Refused in the chart view with a message.
    void wholeBillPressed() override;

private:
    void openChart(const BillQuery& q);
    // The chart reloaded for one goods item (empty: all goods) over the chart's query.
    void chartOn(const QString& goodsSn);
    void redrawChart();
    bool doorsOpen();
    // Back to the opening return window, or the return window shown over this query.
    void finishSaleHandOver(bool closeAfter);

    SalesKeyMatch match_ = SalesKeyMatch::Query;
    DataGrid* lsxsd_;
    DataGrid* lsxssp2_;
    DataGrid* gxsHz_;
    DataGrid* gList_;
    DataGrid* gList2_;
    DataGrid* goodsCx_;
    QWidget* chooser_;
    QLineEdit* chartGoods_;
    TakenBox chartGoodsBox_;  // the goods box of the chart, with the item taken from the list
    QComboBox* chartContent_;
    QRadioButton* chartCurve_;
    QRadioButton* chartBars_;
    ChartView* chart_;
    QString chartGoodsSn_;  // the goods item the chart is drawn for; empty: all goods
};

extern TF_Xsdjcx* F_Xsdjcx;
TF_Xsdjcx* EnsureXsdjcx();

// The query's search dialog TF_Xsth_Search and the return query tab's advanced search.
void RegisterXsdjcx();

}  // namespace jxc
