#pragma once
// TF_Kccx_Cx "查找": the stock query's second search, by warehouse, supplier and stock
// quantity. "确定(F5)" closes the dialog accepted; the stock query then runs its search.

#include "basewindow.h"
#include "kccx_filter.h"
#include "kccx_logic.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace jxc {

class TF_Kccx_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Cx(QWidget* parent = nullptr);

    // The search as the dialog's controls stand: the warehouse, the supplier picked in the
    // panel (typed text alone does not filter), the comparison and quantity.
    StockSearch search() const;
    // Writes the supplier of the panel's current row into the box and keeps it as the
    // dialog's supplier.
    void pickSupplier();
    QString supplierCode() const { return supplierCode_; }

protected:
    void Activate() override;

private:
    QComboBox* comCk_ = nullptr;
    QLineEdit* tGhs_ = nullptr;
    QComboBox* comKc_ = nullptr;
    QSpinBox* tkc_ = nullptr;
    SupplierPanel suppliers_;
    QString supplierCode_;  // picked in the panel since the dialog was shown
};

extern TF_Kccx_Cx* F_Kccx_Cx;

}  // namespace jxc
