#pragma once
// TF_Spcgtj "商品采购统计": what was bought in a period, as a detail list of the purchase
// and return lines, a summary per goods item, a summary per goods class and a chart of
// it; the purchase bill of a detail line previewed; each list printed and exported. The
// search dialog TF_Spcgtj_Cx narrows the next run of the detail and summary lists.

#include "basewindow.h"
#include "spcgtj_logic.h"
#include "stat_support.h"
#include "taken_box.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;
struct ClassPanel;

class TF_Spcgtj_Cx : public StatSearchDialog {
    Q_OBJECT
public:
    explicit TF_Spcgtj_Cx(QWidget* parent = nullptr);
};

class TF_Spcgtj : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Spcgtj(QWidget* parent = nullptr);
    ~TF_Spcgtj() override;

    BillQueryPanel* panel() const { return panel_; }
    // The views: 0 detail, 1 summary, 2 class, 3 chart.
    void runStatistics();   // 统计(F2)
    void advancedSearch();  // 高级查找
    void viewBill();        // 查看单据
    void printList();       // 打印
    void exportList();      // 导出
    // The class chosen in the class panel (its name in the class field) and the run.
    void chooseClass();
    ChartView* chart() const { return chart_; }
    // The filter the next run applies.
    const SpcgtjFilter& pendingFilter() const { return filter_; }

protected:
    void Activate() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpcgtjInput input(const BillQuery& q);
    void drawChart();

    BillQueryPanel* panel_;
    QLineEdit* classField_;
    // The class taken from the class tree with its code, whatever node the tree shows later.
    TakenBox classBox_;
    std::unique_ptr<ClassPanel> classPanel_;
    DataGrid *detail_, *summary_, *classes_;
    ChartView* chart_;
    QRadioButton *bar_, *pie_;
    SpcgtjFilter filter_;
    bool activating_ = false;
};

extern TF_Spcgtj* F_Spcgtj;
extern TF_Spcgtj_Cx* F_Spcgtj_Cx;

}  // namespace jxc
