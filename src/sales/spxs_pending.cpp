/*
 * Sets up the shared pending-bills tab for sales. SalesConfig hands the base class the queries,
 * delete functions, print layout, approval dialog and line dialog doors it works with. While the
 * tab lives it is also the host through which sales line dialogs reach the pending bill.
 * RegisterSpxsPendingTab stores the factory that creates it.
 */
#include "spxs_pending.h"

#include "modal.h"
#include "partner_kind.h"
#include "spxs_check.h"
#include "spxs_logic.h"
#include "spxs_print.h"

namespace jxc {

const PendingBillKind& SalesPendingKind() {
    static const PendingBillKind kind{
        QStringLiteral("xs"),       &PartnerKind::Customer(),   QStringLiteral("销售单"),
        QStringLiteral("客户"),     QStringLiteral("客户名称"), QStringLiteral("应收金额"),
        QStringLiteral("实收金额"), QStringLiteral("ysje"),     QStringLiteral("ssje"),
    };
    return kind;
}

namespace {

PendingTabConfig SalesConfig() {
    PendingTabConfig c;
    // The config keeps only this address, which stays valid because the kind is a function-local
    // static.
    c.kind = &SalesPendingKind();
    c.searchSql = PendingSalesSql;
    c.linesSql = PendingSalesLinesSql;
    c.recompute = RecomputePendingReceivable;
    c.deleteBill = DeletePendingSale;
    c.deleteLine = DeletePendingSalesLine;
    c.printLayout = SalesBillPrintLayout();
    c.printLinesSql = PendingSalesPrintLinesSql;
    c.listReport = PendingSalesListReport;
    c.approve = [] { ShowModal(EnsureSpxsCheck()); };
    c.pickDoor = &SalesDoors::picker;
    c.pickMode = QStringLiteral("sh");
    c.editDoor = &SalesDoors::lineEdit;
    c.editMode = QStringLiteral("5");
    return c;
}

}  // namespace

SalesPendingTab::SalesPendingTab(QWidget* parent) : PendingBillsTab(SalesConfig(), parent) {
    SetPendingSalesHost(this);
}

SalesPendingTab::~SalesPendingTab() {
    // Clears the host only while it is still this tab, so a late destruction does not unregister a
    // newer tab.
    if (PendingSalesTabHost() == this) SetPendingSalesHost(nullptr);
}

void RegisterSpxsPendingTab() {
    SalesDoors::makePendingTab = [](QWidget* parent) -> QWidget* {
        return new SalesPendingTab(parent);
    };
}

}  // namespace jxc
