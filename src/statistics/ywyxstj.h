#pragma once
// TF_Ywyxstj "业务员销售统计": on its first page the sales bills, customer returns and
// collections each salesman handled with profit and margin and the lines of the selected
// bill, the goods sold with every sales line of the selected item, and the sales lines;
// on its second page "业务员业绩统计" the totals per salesman with his commission, his
// customers below, or a chart. The search dialog TF_Ywyxstj_Cx narrows the first page.

#include "basewindow.h"
#include "bill_query_logic.h"
#include "report.h"
#include "stat_support.h"
#include "ywyxstj_logic.h"

class QComboBox;
class QLabel;
class QTabWidget;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;

class TF_Ywyxstj_Cx : public StatSearchDialog {
    Q_OBJECT
public:
    explicit TF_Ywyxstj_Cx(QWidget* parent = nullptr);
};

class TF_Ywyxstj : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Ywyxstj(QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    BillQueryPanel* detailPanel() const { return panel_; }
    BillQueryPanel* performancePanel() const { return perf_; }
    QComboBox* salesmanBox() const { return salesman_; }
    QComboBox* performanceSalesmanBox() const { return perfSalesman_; }
    DataGrid* totalsGrid() const { return totals_; }
    DataGrid* customersGrid() const { return customers_; }

    // F2 and 统计(F2): the statistics of the page shown.
    void runStatistics() override;
    void search();    // 查询
    void viewBill();  // 查看单据 of the first page
    void printList();
    void exportList();
    // The second page set back (dates, salesman, table view) and run.
    void resetPerformance();
    // The customers of the salesman on the current row of the totals.
    void fillCustomers();

protected:
    void Activate() override;
    void done(int r) override;

private:
    YwyxstjInput input(const BillQuery& q);
    void openTotals(const BillQuery& q);
    ReportDataset groupedBills() const;
    // The list of the first page's view in front, as printed.
    Report listReport() const;

    QTabWidget* pages_;
    BillQueryPanel* panel_;
    BillQueryPanel* perf_;
    QComboBox *salesman_, *perfSalesman_;
    DataGrid *bills_, *lines_, *goods_, *itemLines_, *salesLines_, *totals_, *customers_;
    QLabel* customersCaption_;
    ChartView* chart_;
    // The dialog's filter: the customer taken in it (until the window's next opening), the
    // warehouse name and the bill kind (until the dialog is confirmed again).
    QString filterCustomer_, filterWarehouse_, filterBillKind_;
    QString filterWarehouseCode_;  // the warehouse filtered by; filterWarehouse_ its name shown
    QString handedSalesman_;       // the name handed over as the window opened (presetText)
    bool activating_ = false;
};

extern TF_Ywyxstj* F_Ywyxstj;
extern TF_Ywyxstj_Cx* F_Ywyxstj_Cx;

}  // namespace jxc
