/*
 * Edits one line that already exists: on the sale, exchange or customer return being entered, on a
 * pending sale, or in the pickers' scratch list. Activate reads the global lineEditMode, works out
 * where the line is stored and which warehouse applies, and fills the entry boxes. confirm reads
 * the boxes, asks the sale questions where they apply and writes to that same place, then tells
 * the owning window if there is one to tell. Activate must run before each use, since confirm
 * relies on the target, ids and return factor it leaves behind.
 */
#include "spxs_modi.h"

#include <QLabel>

#include "datamodule.h"
#include "globals.h"
#include "line_logic.h"
#include "lookups.h"
#include "prompt.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "xshh_lines.h"
#include "xsth_host.h"
#include "xsth_logic.h"

namespace jxc {

TF_Spxs_Modi* F_Spxs_Modi = nullptr;

// Creates the dialog on the first call and hands out the same object afterwards, so its members
// carry over from one use to the next until Activate sets them again.
TF_Spxs_Modi* EnsureSpxsModi() {
    if (!F_Spxs_Modi) F_Spxs_Modi = new TF_Spxs_Modi;
    return F_Spxs_Modi;
}

TF_Spxs_Modi::TF_Spxs_Modi(QWidget* parent) : LineEditDialog(parent), entry_(this, &fields_) {
    setObjectName(QStringLiteral("F_Spxs_Modi"));
    priceLabel_ = entry_.priceLabel();
    build();
}

QString TF_Spxs_Modi::totalText() const {
    return entry_.totalLabel()->text();
}

void TF_Spxs_Modi::Activate() {
    // The mode is copied so that confirm acts on the one the dialog was opened with, even if the
    // global changes meanwhile.
    mode_ = lineEditMode;
    clearTarget();
    SalesLine line;
    QString ck;
    bool haveWarehouse = false;
    if (mode_ == QLatin1String("spxs") || mode_ == QLatin1String("xshh")) {
        target_ = Target::Working;
        // In these modes currentBillNo carries the line's id; the bill number comes from the host
        // window.
        lineId_ = currentBillNo.toLongLong();
        if (mode_ == QLatin1String("spxs") && SalesHost()) {
            billNo_ = SalesHost()->billNo();
            ck = SalesHost()->warehouseKey();
            haveWarehouse = true;
        } else if (mode_ == QLatin1String("xshh") && ExchangeHost()) {
            billNo_ = ExchangeHost()->billNo();
            ck = ExchangeHost()->warehouseKey();
            haveWarehouse = true;
        }
        line = ReadSalesWorkingLine(billNo_, lineId_);
        // The shared goods code is changed only for a line that was found; otherwise it keeps its
        // former value.
        if (line.found) currentGoodsCode = line.goodsSn;
    } else if (mode_ == QLatin1String("xsth")) {
        // A line of the customer return being entered, which keeps its discount factor.
        target_ = Target::Working;
        lineId_ = currentBillNo.toLongLong();
        if (BillHost* host = XsthDoors::host()) {
            billNo_ = host->billNo();
            ck = host->warehouseKey();
            haveWarehouse = true;
        }
        const EditedLine l = ReadWorkingBillLine(CustomerReturnKind(), billNo_, lineId_);
        line.found = l.found;
        line.goodsSn = l.goodsSn;
        line.price = l.price;
        line.factor = l.factor;
        line.qty = l.qty;
    } else if (mode_ == QLatin1String("5")) {
        target_ = Target::Pending;
        // Both the bill and the line come from the host's current selection. Without a host the
        // line stays not found, and the target becomes None below.
        if (PendingSalesHost* host = PendingSalesTabHost()) {
            billNo_ = host->pendingBillNo();
            lineId_ = host->currentPendingLineId();
            ck = host->pendingWarehouseKey();
            haveWarehouse = true;
            line = ReadPendingSalesLine(billNo_, lineId_);
        }
    } else if (mode_ == QLatin1String("spxs_add") || mode_ == QLatin1String("xshhadd2") ||
               mode_ == QLatin1String("xsth_add")) {
        target_ = Target::Scratch;
        lineId_ = scratchLineId;
        line = ReadSalesScratchLine(lineId_);
        if (mode_ == QLatin1String("spxs_add") && SalesHost()) {
            ck = SalesDoors::lineWarehouseKey();  // the picker's
            haveWarehouse = true;
        } else if (mode_ == QLatin1String("xshhadd2") && ExchangeHost()) {
            ck = ExchangeHost()->warehouseKey();
            haveWarehouse = true;
        }
    }
    // This one test covers a missing host, an unknown mode and a deleted line: confirm then only
    // shows its message and writes nothing.
    if (!line.found) target_ = Target::None;
    const bool returnLine = mode_ == QLatin1String("xsth_add") || mode_ == QLatin1String("xsth");
    // The return layout is given factor 1 below, so the line's real factor is kept here for
    // confirm. A return line at 100 with factor 0.8 is entered as 100 and 1, and confirm passes
    // 0.8 on.
    returnFactor_ = mode_ == QLatin1String("xsth") ? line.factor : 1;
    fields_.showGoods(ReadLineGoods(line.goodsSn),
                      line.found && haveWarehouse ? GetStockQty(ck, line.goodsSn) : QString());
    entry_.setReturnLayout(returnLine);
    entry_.setEntry(line.price, returnLine ? 1.0 : line.factor, line.qty);
    fields_.focusQuantity();
}

void TF_Spxs_Modi::confirm() {
    double price = 0, factor = 1, qty = 0;
    if (!entry_.read(&price, &factor, &qty)) return;
    if (target_ == Target::None) {
        Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
        return;
    }
    // This branch returns before the sale questions, which are not asked for a line of the return
    // being entered.
    if (mode_ == QLatin1String("xsth")) {
        // th_zje = th_zhje = price x the line's factor x quantity: a copied discounted
        // line refunds no more than was charged.
        if (!UpdateWorkingBillLine(CustomerReturnKind(), billNo_, lineId_, price, returnFactor_,
                                   qty)) {
            Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
            return;
        }
        if (BillHost* host = XsthDoors::host()) host->linesChanged();
        accept();
        return;
    }
    // The goods are read again, so the questions rest on the stock at confirmation, not on what
    // was shown at opening. PickedStock rounds it: 2.5 counts as 2 and 3.5 as 4.
    const LineGoods g = ReadLineGoods(fields_.goodsSn());
    if (!ConfirmSaleWarnings(g.sn, price, factor, qty, 0, PickedStock(g.stock), false, this))
        return;
    bool written = true;
    switch (target_) {
        case Target::Scratch:
            // This update reports no result, so written stays true, and no host is told of the
            // change from here.
            UpdateSalesScratchLine(lineId_, price, factor, qty);
            break;
        case Target::Working:
            written = UpdateSalesWorkingLine(billNo_, lineId_, price, factor, qty);
            // The host is told only after a successful write, and it is looked up again because no
            // pointer to it was kept.
            if (written && mode_ == QLatin1String("spxs") && SalesHost())
                SalesHost()->linesChanged();
            if (written && mode_ == QLatin1String("xshh") && ExchangeHost())
                ExchangeHost()->linesChanged();
            break;
        case Target::Pending:
            written = UpdatePendingSalesLine(billNo_, lineId_, price, factor, qty);
            if (written && PendingSalesTabHost()) PendingSalesTabHost()->pendingLinesChanged();
            break;
        // Not reached, since confirm has already returned for this target.
        case Target::None:
            break;
    }
    // The line was there at opening but is gone now; the dialog stays open after the message.
    if (!written) {
        Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
        return;
    }
    accept();
}

}  // namespace jxc
