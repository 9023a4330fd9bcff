#pragma once
// The sales window and its pending tab as the sales line dialogs, the line import, the
// customer card and the approval see them, and the doors through which the sales window
// opens those parts: the bill kinds' registry (BillKindParts) for sales.

#include "bill_host.h"

namespace jxc {

// The first tab of the sales window (label gldjh, lines in Q_Lsxssp; linesChanged sets
// received := receivable) and the pending tab "待审核销售单(订单)".
using SalesBillHost = BillHost;
using PendingSalesHost = PendingBillHost;

// The sales window's hosts and doors: picker TF_Spxs_Add (lineEditMode "xs"/"sh"), quick
// goods TF_Cgjh_Goods_Add (openMode "spxs"), line edit TF_Spxs_Modi, line import
// TF_Spxs_Import, price dialog TF_Spxs_Sele, customer card TF_Spxs_Kh.
struct SalesDoors : BillKindParts<SalesDoors> {
    static inline std::function<void()>& customerCard = partnerCard;  // its partner card
};

// The registered hosts under the names the kind's parts use; null before their
// window exists.
inline constexpr auto& SalesHost = SalesDoors::host;
inline constexpr auto& SetSalesHost = SalesDoors::setHost;
inline constexpr auto& PendingSalesTabHost = SalesDoors::pendingHost;
inline constexpr auto& SetPendingSalesHost = SalesDoors::setPendingHost;

}  // namespace jxc
