/*
 * Sets up the shared partner card for customers and adds the way from a quoted goods item to the
 * sales price dialog, by menu or by double click.
 */
#include "spxs_kh.h"

#include <QAction>
#include <QMenu>

#include "datagrid.h"
#include "globals.h"
#include "partner_kind.h"
#include "posting.h"
#include "spxs_host.h"

namespace jxc {

TF_Spxs_Kh* F_Spxs_Kh = nullptr;

// The customer code and the balance loader are passed as addresses, so the card can read the code
// current at the time it is used.
TF_Spxs_Kh::TF_Spxs_Kh(QWidget* parent)
    : PartnerCard(
          {
              &PartnerKind::Customer(),
              QStringLiteral("Q_Khbj"),
              QStringLiteral("kb"),
              QStringLiteral("品种合计:"),
              &currentCustomerCode,
              &LoadKhBalance,
          },
          parent) {
    auto* menu = new QMenu(this);
    actSell_ = menu->addAction(QStringLiteral("销售(&Z)"));
    actSell_->setObjectName(QStringLiteral("actSell"));
    connect(actSell_, &QAction::triggered, this, &TF_Spxs_Kh::sellCurrentQuote);
    grid_->setContextMenu(menu);
}

void TF_Spxs_Kh::quoteActivated(int sourceRow) {
    if (callerParam != QLatin1String("xs")) return;
    // The sales window's "xs" is given back afterwards so that the next double click works.
    openPriceDialog(sourceRow, SalesDoors::priceDialog, true);
}

// Unlike the double click, the menu command does not look at callerParam and works on the grid's
// current row.
void TF_Spxs_Kh::sellCurrentQuote() {
    openPriceDialog(grid_->currentRow(), SalesDoors::priceDialog, true);
}

}  // namespace jxc
