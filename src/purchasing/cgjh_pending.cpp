/*
 * Sets up the shared pending tab for purchase bills: its texts, SQL, deletion, printing, approval
 * and line dialogs all come from one configuration. The tab announces itself as pending host,
 * through which TF_Cgjh_Modi finds the selected bill and line.
 */
#include "cgjh_pending.h"

#include "cgjh_check.h"
#include "cgjh_logic.h"
#include "cgjh_print.h"
#include "modal.h"
#include "partner_kind.h"

namespace jxc {

const PendingBillKind& PurchasePendingKind() {
    // Being static, the object outlives every tab, so the configuration may keep its address.
    static const PendingBillKind kind{
        QStringLiteral("cj"),       &PartnerKind::Supplier(), QStringLiteral("采购单"),
        QStringLiteral("供货商"),   QStringLiteral("供货商"), QStringLiteral("应付金额"),
        QStringLiteral("实付金额"), QStringLiteral("yfje"),   QStringLiteral("sfje"),
    };
    return kind;
}

namespace {

PendingTabConfig PurchaseConfig() {
    PendingTabConfig c;
    c.kind = &PurchasePendingKind();
    c.searchSql = PendingPurchaseSql;
    c.linesSql = PendingLinesSql;
    c.recompute = RecomputePendingPayable;
    c.deleteBill = DeletePendingPurchase;
    c.deleteLine = DeletePendingLine;
    c.printLayout = PurchaseBillPrintLayout();
    c.printLinesSql = PendingPrintLinesSql;
    c.listReport = PendingListReport;
    c.approve = [] { ShowModal(EnsureCgjhCheck()); };
    c.pickDoor = &PurchaseDoors::picker;
    c.pickMode = QStringLiteral("2");
    c.editDoor = &PurchaseDoors::pendingLineEdit;
    // "5" is the lineEditMode value under which TF_Cgjh_Modi edits a pending line.
    c.editMode = QStringLiteral("5");
    return c;
}

}  // namespace

CgjhPendingTab::CgjhPendingTab(QWidget* parent) : PendingBillsTab(PurchaseConfig(), parent) {
    SetPendingHost(this);
}

CgjhPendingTab::~CgjhPendingTab() {
    // Another tab may have registered since; its registration must survive this one's end.
    if (PendingHost() == this) SetPendingHost(nullptr);
}

void RegisterCgjhPendingTab() {
    PurchaseDoors::makePendingTab = [](QWidget* parent) -> QWidget* {
        return new CgjhPendingTab(parent);
    };
}

}  // namespace jxc
