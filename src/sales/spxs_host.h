#pragma once
// The sales window and its pending tab as the sales line dialogs, the line import, the
// customer card and the approval see them, and the doors through which the sales window
// opens those parts. The window and the pending tab register themselves as hosts when
// they are created; the dialogs register their doors.

#include "bill_host.h"

namespace jxc {

// The first tab of the sales window (label gldjh, lines in Q_Lsxssp; linesChanged sets
// received := receivable) and the pending tab "待审核销售单(订单)".
using SalesBillHost = BillHost;
using PendingSalesHost = PendingBillHost;

SalesBillHost* SalesHost();
void SetSalesHost(SalesBillHost* host);
PendingSalesHost* PendingSalesTabHost();
void SetPendingSalesHost(PendingSalesHost* host);

// Doors of the dialogs and parts the sales window opens; empty until they exist.
struct SalesDoors {
    static inline std::function<QWidget*(QWidget* parent)> makePendingTab;
    static inline std::function<void()> picker;        // TF_Spxs_Add (lineEditMode "xs"/"sh")
    static inline std::function<void()> quickGoods;    // TF_Cgjh_Goods_Add (openMode "spxs")
    static inline std::function<void()> lineEdit;      // TF_Spxs_Modi (lineEditMode set)
    static inline std::function<void()> lineImport;    // TF_Spxs_Import
    static inline std::function<void()> customerCard;  // TF_Spxs_Kh
    static inline std::function<void()> priceDialog;   // TF_Spxs_Sele (openMode set)
};

}  // namespace jxc
