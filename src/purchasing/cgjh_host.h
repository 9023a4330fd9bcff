#pragma once
// The purchase window and its pending tab as the purchase line dialogs, the line import,
// the supplier card and the approval see them, and the doors through which the purchase
// window opens those parts. The window and the pending tab register themselves as hosts
// when they are created; the dialogs register their doors. This keeps the window, its
// pending tab and its dialogs in separate files that do not include each other.

#include "bill_host.h"

namespace jxc {

// The first tab of the purchase window (label jsn, lines in Q_Jhsp; linesChanged sets
// paid := payable) and the pending tab "待审核采购单(订单)".
using PurchaseBillHost = BillHost;
using PendingPurchaseHost = PendingBillHost;

// The registered hosts; null before their window exists.
PurchaseBillHost* PurchaseHost();
void SetPurchaseHost(PurchaseBillHost* host);
PendingPurchaseHost* PendingHost();
void SetPendingHost(PendingPurchaseHost* host);

// Doors of the dialogs and parts the purchase window opens. Each is set by the file
// that builds it and left empty until it exists.
struct PurchaseDoors {
    // The pending tab's widget, created once by the window and placed as its second tab.
    static inline std::function<QWidget*(QWidget* parent)> makePendingTab;
    static inline std::function<void()> picker;           // TF_Cgjh_Add (lineEditMode set)
    static inline std::function<void()> quickGoods;       // TF_Cgjh_Goods_Add (openMode set)
    static inline std::function<void()> lineEdit;         // TF_Cgjh_Modi2 (currentBillNo = id)
    static inline std::function<void()> pendingLineEdit;  // TF_Cgjh_Modi (lineEditMode "5")
    static inline std::function<void()> lineImport;       // TF_Cgjh_Import
    static inline std::function<void()> supplierCard;     // TF_Cgjh_Ghs
    // TF_Cgjh_Sele for the goods item in currentGoodsCode, in the mode set in openMode.
    static inline std::function<void()> priceDialog;
};

}  // namespace jxc
