#pragma once
// The purchase window "采购进货" / "采购进货订单": a purchase receipt or order is entered
// line by line under its "CJ" number, saved approved (posted) or pending, and printed;
// the second tab lists the pending bills. The window is the purchase dialogs' bill host.
// Its flow is the shared bill window's; this file configures it for purchases.

#include "bill_window.h"
#include "cgjh_host.h"
#include "cgjh_logic.h"

namespace jxc {

class TF_Cgjh : public BillWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh(QWidget* parent = nullptr);

    // Posts the approved receipt on screen (PostPurchaseReceipt), the settlement choice
    // counting only when less is paid than payable.
    void saveCheckedValue() override;
    // Keeps the bill on screen pending (SavePendingPurchase).
    void saveNoCheckedValue() override;
    // The receipt as the window shows it.
    PurchaseReceipt receipt() const;

    // The base's partner chooser under the purchase window's names.
    void openSupplierChooser() { openPartnerChooser(); }
    bool supplierChooserOpen() const { return partnerChooserOpen(); }
    void chooseSupplier() { choosePartner(); }
    DataGrid* supplierGrid() const { return partnerGrid(); }
    DataGrid* recentSupplierGrid() const { return recentPartnerGrid(); }

protected:
    // The posting's own check of the receipt on screen (PurchasePostRefusal).
    QString postRefusal() const override;
};

// The supplier side the purchase receipt and return windows share: the supplier chooser,
// the field names and captions of number, supplier, warehouse, date and amounts, and the
// supplier's account strip and the line menu's supplier card. The amount captions are each
// window's own.
void SupplierBillFields(BillWindowConfig* c);

extern TF_Cgjh* F_Cgjh;
TF_Cgjh* EnsureCgjh();

}  // namespace jxc
