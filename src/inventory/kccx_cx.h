#pragma once
// TF_Kccx_Cx "查找": the stock query's second search, by warehouse, supplier and stock
// quantity. "确定(F5)" closes the dialog accepted; the stock query then runs its search.

#include "basewindow.h"
#include "kccx_filter.h"
#include "kccx_logic.h"
#include "taken_box.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace jxc {

class TF_Kccx_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Cx(QWidget* parent = nullptr);

    // The search as the dialog's controls stand: the warehouse, the supplier the box names
    // (none for an empty box: every supplier's goods), the comparison and quantity.
    StockSearch search() const;
    // Takes the supplier of the panel's current row into the box.
    void pickSupplier();
    // "确定(F5)": a name typed in the supplier box must name one supplier (it is then shown
    // taken); an empty box means every supplier. Closes the dialog accepted, or stays open
    // after the message.
    void confirm();
    // The supplier taken into the box while the box shows its name; empty otherwise.
    QString supplierCode() const { return supplier_.key(); }

protected:
    void Activate() override;

private:
    QComboBox* comCk_ = nullptr;
    QLineEdit* tGhs_ = nullptr;
    QComboBox* comKc_ = nullptr;
    QSpinBox* tkc_ = nullptr;
    SupplierPanel suppliers_;
    TakenBox supplier_;
};

extern TF_Kccx_Cx* F_Kccx_Cx;

}  // namespace jxc
