/*
 * Edits price and quantity of one existing line, wherever that line is stored. Activate picks the
 * storage from global mode variables, reads the line and shows it; confirm writes the entry back
 * to the same place and tells the owning window or list to refresh. TF_Cgjh_Modi remembers its
 * choice in target_, billNo_ and lineId_, so confirm depends on the Activate before it.
 * TF_Cgjh_Modi2 handles only the working lines of the receipt being entered.
 */
#include "cgjh_modi.h"

#include <QLabel>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_host.h"
#include "cgjh_lines_logic.h"
#include "cgth_host.h"
#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "prompt.h"

namespace jxc {

TF_Cgjh_Modi* F_Cgjh_Modi = nullptr;
TF_Cgjh_Modi2* F_Cgjh_Modi2 = nullptr;

// One dialog without a parent is created and reused, so state from the last opening survives until
// Activate resets it.
TF_Cgjh_Modi* EnsureCgjhModi() {
    if (!F_Cgjh_Modi) F_Cgjh_Modi = new TF_Cgjh_Modi;
    return F_Cgjh_Modi;
}

TF_Cgjh_Modi2* EnsureCgjhModi2() {
    if (!F_Cgjh_Modi2) F_Cgjh_Modi2 = new TF_Cgjh_Modi2;
    return F_Cgjh_Modi2;
}

namespace {

const QString kPurchasePriceCaption = QStringLiteral("参考进价：");
const QString kReturnPriceCaption = QStringLiteral("退货单价：");

}  // namespace

// --- TF_Cgjh_Modi ------------------------------------------------------------------------

TF_Cgjh_Modi::TF_Cgjh_Modi(QWidget* parent) : LineEditDialog(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Modi"));
    addPriceRow(kPurchasePriceCaption, QStringLiteral("lDj"));
    build();
}

void TF_Cgjh_Modi::Activate() {
    // Without this, a line chosen at an earlier opening could still be the target when no branch
    // below applies.
    clearTarget();
    EditedLine line;
    QString stock;  // null: the goods item's total
    priceLabel_->setText(kPurchasePriceCaption);
    // The caller tag is tested first and therefore wins over whatever lineEditMode still holds.
    if (callerTag == QLatin1String("cgjh_add")) {
        target_ = Target::Scratch;
        lineId_ = scratchLineId;
        line = ReadScratchLine(lineId_);
        if (line.found) stock = GetStockQty(PurchaseDoors::lineWarehouseKey(), line.goodsSn);
    } else if (lineEditMode == QLatin1String("6") || lineEditMode == QLatin1String("4")) {
        // "6" is turned into "4" in the global itself; both values lead to this branch, so opening
        // again under "4" works the same.
        lineEditMode = QStringLiteral("4");
        target_ = Target::Scratch;
        lineId_ = scratchLineId;
        line = ReadScratchLine(lineId_);
        priceLabel_->setText(kReturnPriceCaption);
    } else if (lineEditMode == QLatin1String("7")) {
        // A line of the return being entered; its window recomputes the return value.
        target_ = Target::Working;
        if (BillHost* host = ReturnDoors::host()) {
            billNo_ = host->billNo();
            // Under this mode currentBillNo carries a line id, not a bill number. Text that is not
            // a number becomes 0.
            lineId_ = currentBillNo.toLongLong();
            line = ReadWorkingBillLine(PurchaseReturnKind(), billNo_, lineId_);
        }
        priceLabel_->setText(kReturnPriceCaption);
    } else if (lineEditMode == QLatin1String("5")) {
        target_ = Target::Pending;
        if (PendingPurchaseHost* host = PendingHost()) {
            billNo_ = host->pendingBillNo();
            lineId_ = host->currentPendingLineId();
            line = ReadPendingLine(billNo_, lineId_);
            if (line.found) stock = GetStockQty(host->pendingWarehouseKey(), line.goodsSn);
        }
    }
    // A missing host, an unknown mode and a line that no longer exists all end here, leaving
    // confirm nothing to write.
    if (!line.found) target_ = Target::None;
    showLine(line.goodsSn, line.price, line.qty, stock);
}

void TF_Cgjh_Modi::confirm() {
    double price = 0, qty = 0;
    // An entry that cannot be read returns without accept, so the dialog stays open.
    if (!fields_.readEntry(&price, &qty)) return;
    switch (target_) {
        case Target::None:
            Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
            return;
        case Target::Scratch:
            UpdateScratchLine(lineId_, price, qty);
            // The scratch list is opened again after the update so that it shows the new values.
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
            break;
        case Target::Pending:
            // A false result means that nothing was changed; the dialog then stays open and the
            // host is not told.
            if (!UpdatePendingLine(billNo_, lineId_, price, qty)) {
                Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
                return;
            }
            if (PendingPurchaseHost* host = PendingHost()) host->pendingLinesChanged();
            break;
        case Target::Working:
            if (!UpdateWorkingBillLine(PurchaseReturnKind(), billNo_, lineId_, price, 1, qty)) {
                Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
                return;
            }
            if (BillHost* host = ReturnDoors::host()) host->linesChanged();
            break;
    }
    accept();
}

// --- TF_Cgjh_Modi2 -----------------------------------------------------------------------

TF_Cgjh_Modi2::TF_Cgjh_Modi2(QWidget* parent) : LineEditDialog(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Modi2"));
    addPriceRow(kPurchasePriceCaption, QStringLiteral("lDj"));
    build();
}

void TF_Cgjh_Modi2::Activate() {
    PurchaseBillHost* host = PurchaseHost();
    billNo_ = host ? host->billNo() : QString();
    lineId_ = currentBillNo.toLongLong();
    const EditedLine line = ReadWorkingLine(billNo_, lineId_);
    // Zero marks that there is no line; confirm tests it before trying an update.
    if (!line.found) lineId_ = 0;
    showLine(line.goodsSn, line.price, line.qty,
             line.found && host ? GetStockQty(host->warehouseKey(), line.goodsSn) : QString());
}

void TF_Cgjh_Modi2::confirm() {
    double price = 0, qty = 0;
    if (!fields_.readEntry(&price, &qty)) return;
    if (lineId_ == 0 || !UpdateWorkingLine(billNo_, lineId_, price, qty)) {
        Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
        return;
    }
    if (PurchaseBillHost* host = PurchaseHost()) host->linesChanged();
    accept();
}

}  // namespace jxc
