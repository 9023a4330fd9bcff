#pragma once
// The sales window's second tab "待审核销售单(订单)": the shared pending tab set up for
// pending sales bills and orders and their customers. The tab registers itself as the
// pending host of the sales line dialogs.

#include "pending_tab.h"
#include "spxs_host.h"

namespace jxc {

// Pending sales bills and orders (sh_flag "xs") and their customers.
const PendingBillKind& SalesPendingKind();

class SalesPendingTab : public PendingBillsTab, public PendingSalesHost {
    Q_OBJECT
public:
    explicit SalesPendingTab(QWidget* parent = nullptr);
    ~SalesPendingTab() override;

    // PendingSalesHost
    QString pendingBillNo() const override { return PendingBillsTab::pendingBillNo(); }
    QString pendingWarehouseKey() const override { return PendingBillsTab::pendingWarehouseKey(); }
    qint64 currentPendingLineId() const override { return PendingBillsTab::currentPendingLineId(); }
    void pendingLinesChanged() override { PendingBillsTab::pendingLinesChanged(); }
    void runSearch() override { PendingBillsTab::runSearch(); }
    bool lineDialogOpen() const override { return PendingBillsTab::lineDialogOpen(); }
};

// Lets the sales window create this tab (SalesDoors::makePendingTab).
void RegisterSpxsPendingTab();

}  // namespace jxc
