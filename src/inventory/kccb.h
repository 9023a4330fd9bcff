#pragma once
// TF_Kccb "库存成本统计": the monthly stock settlement for a range of months, for one
// warehouse or summed over all, as a table ("表格显示", over Q_Kcjs) or a bar chart of the
// stock cost ("图形显示", over Q_Kccbtj). Reads only.

#include "basewindow.h"
#include "report.h"

class QComboBox;
class QSpinBox;
class QTabWidget;

namespace jxc {

class ChartView;
class DataGrid;

class TF_Kccb : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccb(QWidget* parent = nullptr);
    // Runs the statement for the tab shown: the table or the chart.
    void runQuery();
    void print();

protected:
    void Activate() override;

private:
    QSpinBox* year1_ = nullptr;
    QSpinBox* month1_ = nullptr;
    QSpinBox* year2_ = nullptr;
    QSpinBox* month2_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    DataGrid* grid_ = nullptr;
    ChartView* chart_ = nullptr;
    // The table's print heading: the months it was queried over.
    ReportHeading heading_;
    bool loading_ = false;
};

extern TF_Kccb* F_Kccb;

}  // namespace jxc
