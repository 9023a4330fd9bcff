#pragma once
// The financial statements window "财务报表管理": the receivables-and-payables table, the
// operating statement, the balance sheet and the finance charts, one tab each.

#include <QStringList>

#include "basewindow.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace jxc {

class ChartView;
class DataGrid;

class TF_Cwbb : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cwbb(QWidget* parent = nullptr);

    QTabWidget* tabs;
    // "应收应付表"
    QLineEdit* tsearch;
    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QComboBox* comFilter;  // "所有单据", "仅欠款单据", "不欠款的单据"
    QLabel* lPartner;      // the partner whose documents are shown
    DataGrid* grid1;       // partners
    DataGrid* grid2;       // the partner's documents
    // "经营情况表"
    QDateEdit* tdate3;
    QDateEdit* tdate4;
    DataGrid* grid3;  // statement lines
    DataGrid* grid4;  // the documents of a line
    // "资产负债表"
    QDateEdit* tdate5;
    QLabel* lDay;     // the balance date to its end
    DataGrid* grid5;  // balance sheet lines
    // "财务图表"
    QListWidget* lstChart;
    QStackedWidget* chartPages;
    ChartView* pieChart;
    ChartView* monthChart;
    QSpinBox* seYear1;
    QSpinBox* seMonth1;
    QSpinBox* seYear2;
    QSpinBox* seMonth2;
    QRadioButton* rbBar;
    QRadioButton* rbLine;

    void partnerQuery();          // "查询" of the summary
    void documentQuery();         // the documents of the current partner
    void buildStatement();        // "查询(F2)" of the second tab
    void lineDocuments(int row);  // a click on a statement line
    void buildBalanceSheet();     // "查询(F2)" of the third tab
    void drawChart();             // the item chosen in the chart list
    void monthlyQuery();          // "统计(F2)" of the monthly charts

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* partnersTab();
    QWidget* statementTab();
    QWidget* balanceTab();
    QWidget* chartsTab();
    void tabChosen(int index);
    void print();
    void printDocuments();
    // Runs a read; a database failure is shown and leaves the grids as they were.
    bool run(const std::function<void()>& read);

    // The prints' headings, taken when their lists were queried: the documents, the
    // operating statement, the balance sheet.
    ReportHeading documentsHeading_, statementHeading_, balanceHeading_;
    bool activating_ = false;
};

extern TF_Cwbb* F_Cwbb;

}  // namespace jxc
