#pragma once
// The purchase window's second tab "待审核采购单(订单)": the shared pending tab set up
// for pending purchase bills and orders and their suppliers. The tab registers itself
// as the pending host of the purchase dialogs.

#include "cgjh_host.h"
#include "pending_tab.h"

namespace jxc {

// Pending purchase bills and orders (sh_flag "cj") and their suppliers.
const PendingBillKind& PurchasePendingKind();

class CgjhPendingTab : public PendingBillsTab, public PendingPurchaseHost {
    Q_OBJECT
public:
    explicit CgjhPendingTab(QWidget* parent = nullptr);
    ~CgjhPendingTab() override;

    // PendingPurchaseHost
    QString pendingBillNo() const override { return PendingBillsTab::pendingBillNo(); }
    QString pendingWarehouseKey() const override { return PendingBillsTab::pendingWarehouseKey(); }
    qint64 currentPendingLineId() const override { return PendingBillsTab::currentPendingLineId(); }
    void pendingLinesChanged() override { PendingBillsTab::pendingLinesChanged(); }
    void runSearch() override { PendingBillsTab::runSearch(); }
    bool lineDialogOpen() const override { return PendingBillsTab::lineDialogOpen(); }

    // The supplier chooser of the search.
    void chooseSupplier() { choosePartner(); }
    void chooseAllSuppliers() { chooseAllPartners(); }
    void chooseListedSuppliers() { chooseListedPartners(); }
};

// Lets the purchase window create this tab (PurchaseDoors::makePendingTab).
void RegisterCgjhPendingTab();

}  // namespace jxc
