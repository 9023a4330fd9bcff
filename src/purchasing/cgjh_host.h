#pragma once
// The purchase window and its pending tab as the purchase line dialogs, the line import,
// the supplier card and the approval see them, and the doors through which the purchase
// window opens those parts: the bill kinds' registry (BillKindParts) for purchases.

#include "bill_host.h"

namespace jxc {

// The first tab of the purchase window (label jsn, lines in Q_Jhsp; linesChanged sets
// paid := payable) and the pending tab "待审核采购单(订单)".
using PurchaseBillHost = BillHost;
using PendingPurchaseHost = PendingBillHost;

// The purchase window's hosts and doors: picker TF_Cgjh_Add, quick goods
// TF_Cgjh_Goods_Add, line edit TF_Cgjh_Modi2, line import TF_Cgjh_Import, price dialog
// TF_Cgjh_Sele, supplier card TF_Cgjh_Ghs.
struct PurchaseDoors : BillKindParts<PurchaseDoors> {
    static inline std::function<void()> pendingLineEdit;  // TF_Cgjh_Modi (lineEditMode "5")
    static inline std::function<void()>& supplierCard = partnerCard;  // its partner card
};

// The registered hosts under the names the kind's parts use; null before their
// window exists.
inline constexpr auto& PurchaseHost = PurchaseDoors::host;
inline constexpr auto& SetPurchaseHost = PurchaseDoors::setHost;
inline constexpr auto& PendingHost = PurchaseDoors::pendingHost;
inline constexpr auto& SetPendingHost = PurchaseDoors::setPendingHost;

}  // namespace jxc
