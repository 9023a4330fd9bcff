#pragma once
// TF_Ywycgtj "业务员采购统计": the purchase receipts, returns and supplier payments each
// salesman handled in a period with the lines of the selected bill, the goods lines of
// receipts and returns, and their summary per goods item; bills previewed, lists printed
// and exported. The search dialog TF_Ywycgtj_Cx narrows every later run.

#include "basewindow.h"
#include "bill_query_logic.h"
#include "stat_support.h"
#include "ywycgtj_logic.h"

class QComboBox;
class QLabel;

namespace jxc {

class BillQueryPanel;
class DataGrid;

class TF_Ywycgtj_Cx : public StatSearchDialog {
    Q_OBJECT
public:
    explicit TF_Ywycgtj_Cx(QWidget* parent = nullptr);
};

class TF_Ywycgtj : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Ywycgtj(QWidget* parent = nullptr);

    BillQueryPanel* panel() const { return panel_; }
    QComboBox* salesmanBox() const { return salesman_; }
    void runStatistics() override;  // 统计(F2)
    void search();                  // 查找
    void viewBill();                // 查看单据
    void exportList();              // 导出

protected:
    void Activate() override;
    void done(int r) override;

private:
    YwycgtjInput input(const BillQuery& q);

    BillQueryPanel* panel_;
    QComboBox* salesman_;
    DataGrid *bills_, *lines_, *goodsLines_, *summary_;
    // The dialog's filter: the supplier taken in it (until a tab switch or the window's
    // next opening), the bill kind and the warehouse (until the dialog is confirmed again).
    QString filterSupplier_, filterBillKind_, filterWarehouse_;
    QString handedSalesman_;  // the name handed over as the window opened (presetText)
    bool activating_ = false;
};

extern TF_Ywycgtj* F_Ywycgtj;
extern TF_Ywycgtj_Cx* F_Ywycgtj_Cx;

}  // namespace jxc
