#pragma once
// What the statistics windows share on screen: the panel of a statistics window (the
// bill-query panel with its period caption, presets that run the statistics and a status
// line of the filters in force), the one bill preview by number prefix, the salesman
// list, the search dialog over a partner list, warehouses and bill kinds, and the grids'
// export menu.

#include <QString>
#include <QStringList>
#include <functional>

#include "basewindow.h"
#include "bill_query_panel.h"
#include "query_grids.h"
#include "stat_support_logic.h"
#include "stock_ledger.h"
#include "taken_box.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;

// A bill, payment or collection previewed by its number's prefix: receipts "CJ", returns
// "CT", sales "XS" and customer returns "XT" through the bill preview doors with the
// warehouse, date and handler their header has stored (other kinds with the row's),
// payments "GF" and collections "KF" as their vouchers. False for a number of another kind
// or a bill that is gone.
bool StatPreviewBill(const LedgerMovement& row, QWidget* parent);

// The panel of a statistics tab: the period captioned periodCaption, the presets (each
// sets the period and runs the chosen view), keyCaption before the key field (no key field
// when empty).
BillQueryPanel* MakeStatPanel(const QString& periodCaption, const QString& keyCaption);
// The printed list of a view headed "统计仓库：" with the text of the warehouse box, its
// lines numbered under "序号" when numbered.
BillQueryView StatWarehouseList(BillQueryView view, const QComboBox* warehouse, bool numbered);
// A view of a list (and, when lower is given, the grid filled for its current row).
BillQueryView StatListView(const char* radioName, const char* radioText, DataGrid* upper,
                           const char* upperQuery, BillQueryPanel::ViewSql upperSql,
                           const char* listTitle, DataGrid* lower = nullptr,
                           const char* lowerQuery = nullptr, BillQueryPanel::ViewSql lowerSql = {},
                           const char* captionName = nullptr,
                           std::function<QString()> caption = {});
// The view with a select of the same rows that SQLite counts and sums faster than the
// view's own statement: what its grid, read on demand, gives its footers from.
inline BillQueryView StatCounted(BillQueryView view, BillQueryPanel::ViewSql countSql) {
    view.upperCountSql = std::move(countSql);
    return view;
}
// The lines of a bill (goods, unit, dj, sl, zje, model, colour) with "品种合计：" and sums.
DataGrid* StatBillLinesGrid(const char* gridName, const char* queryName);
// The purchase summary per goods item (g_sn, gname, dwname, ggname, colorname, sl, zje,
// ghsname) with "品种合计：" and the sums.
DataGrid* StatPurchaseSummaryGrid(const char* gridName, const char* queryName);
// The purchase lines of the movement rows: number, date, supplier, goods, warehouse, unit,
// price, quantity, amount, model, colour and handler, under these captions.
struct PurchaseLineCaptions {
    const char *date, *supplier, *warehouse, *model, *count;
};
DataGrid* StatPurchaseLinesGrid(const char* gridName, const char* queryName,
                                const PurchaseLineCaptions& captions);
// The text between a bills grid and its lines: "单据的详细信息：" and the current bill's
// number, salesman and partner, two spaces apart.
std::function<QString()> StatBillCaption(DataGrid* bills, const char* no, const char* salesman,
                                         const char* partner);

// What a list print lays out when its layout names other columns than its grid shows:
// the rows the grid shows (in its order, its filter applied), each column a field of the
// grid's query under its caption (amounts and quantities in their printed forms), the
// fields in sums summed under the rows.
ReportDataset StatPrintRows(const DataGrid* grid, std::initializer_list<QueryColumn> columns,
                            std::initializer_list<const char*> sums);

// The buttons of a statistics page: "统计(F2)", "查看单据", "打印", "导出", the search
// button and "退出"; object names take the suffix ("btnTj2").
struct StatButtons {
    QPushButton *run, *view, *print, *exportButton, *search, *quit;
};
StatButtons AddStatButtons(QBoxLayout* lay, const QString& searchText, const char* suffix = "");

// A statistics window: F2 runs its statistics, its status line names the filters.
class StatWindow : public BaseWindow {
    Q_OBJECT
public:
    explicit StatWindow(QWidget* parent = nullptr);
    virtual void runStatistics() = 0;
    QLabel* statusLine() const { return status_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QLabel* status_;
};

// The period from the first day of the current month to today.
void SetMonthToToday(BillQueryPanel* panel);

// The salesman list: firstItem (key "-1") and every employee with a name, by id.
void FillSalesmanBox(QComboBox* box, const QString& firstItem);
// Selects the item named name; none (index -1) when there is no such item.
void SelectSalesman(QComboBox* box, const QString& name);

// The chart page of a class summary: "柱状显示" and "饼状显示" over a chart of the class
// rows of queryName (labels gcname, values zje), its view "rbChart" opened by open.
struct StatClassChart {
    QWidget* page;
    QRadioButton *bar, *pie;
    ChartView* chart;
};
StatClassChart MakeStatClassChart(const char* queryName);
BillQueryView StatChartView(const char* radioText, QWidget* page,
                            std::function<void(const BillQuery&)> open);

// "导出为Excel(&E)" on the right click of each grid, exporting it.
void AddExportMenus(std::initializer_list<DataGrid*> grids);

// The search dialog of the statistics windows: a partner text with its list (suppliers
// or customers not barred; a row taken is the dialog's partner while the text shows its
// name), a warehouse list, an optional salesman list, the bill kinds. Its choices are its
// own until its window reads them after a confirmation: a cancelled dialog changes
// nothing, and the shared partner codes are never touched. A typed text is confirmed only
// when it names exactly one partner, which it then takes, unless the window filters by the
// typed text itself (typedIsText).
struct StatSearchSetup {
    bool customers = false;
    QString partnerCaption;   // "供 货 商："
    QString salesmanCaption;  // "经 办 人：", empty for none
    QString salesmanAll;      // "所有业务员"
    QString warehouseCaption;
    QString kindCaption;
    QStringList kinds;         // "所有单据" first
    bool typedIsText = false;  // a typed partner text is the window's "contains" filter
};

class StatSearchDialog : public BaseWindow {
    Q_OBJECT
public:
    StatSearchDialog(const QString& objectName, const QString& caption,
                     const StatSearchSetup& setup, QWidget* parent = nullptr);

    QLineEdit* partnerEdit() const { return partner_; }
    QComboBox* warehouseBox() const { return warehouse_; }
    QComboBox* salesmanBox() const { return salesman_; }
    QComboBox* kindBox() const { return kind_; }
    DataGrid* partnerGrid() const { return grid_; }
    QWidget* partnerList() const { return list_; }

    // The partner list filtered by the typed text and shown.
    void filterPartners();
    // The list's current row taken: its name into the text, its code kept.
    void takePartner();
    // The choices, read after a confirmed dialog: "" for the "all" items.
    // The code of the partner the text shows taken (from the list, or a typed name resolved
    // on confirming), "" for none.
    QString partnerCode() const { return partnerBox_.key(); }
    // "确定(F5)": confirmed, unless a typed partner text names no partner or several (told).
    void confirm();
    QString warehouseKey() const;
    QString warehouseName() const;
    QString salesmanName() const;
    int salesmanIndex() const;
    QString billKind() const;

protected:
    void Activate() override;
    void done(int r) override;

private:
    StatSearchSetup setup_;
    QLineEdit* partner_;
    TakenBox partnerBox_;
    QComboBox* warehouse_;
    QComboBox* salesman_ = nullptr;
    QComboBox* kind_;
    QWidget* list_;
    DataGrid* grid_;
};

}  // namespace jxc
