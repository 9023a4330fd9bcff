/*
 * Sets up the shared partner card for suppliers and their quotes, and leads from a quote to the
 * price dialog.
 */
#include "cgjh_ghs.h"

#include "cgjh_host.h"
#include "globals.h"
#include "partner_kind.h"
#include "posting.h"

namespace jxc {

TF_Cgjh_Ghs* F_Cgjh_Ghs = nullptr;

TF_Cgjh_Ghs::TF_Cgjh_Ghs(QWidget* parent)
    : PartnerCard(
          {
              &PartnerKind::Supplier(),
              QStringLiteral("Q_Zjbj"),
              QStringLiteral("gb"),
              QStringLiteral("合计："),
              &currentSupplierCode,
              &LoadGhsBalance,
          },
          parent) {
    setObjectName(QStringLiteral("F_Cgjh_Ghs"));
}

void TF_Cgjh_Ghs::quoteActivated(int sourceRow) {
    // The door is read at the double click, so RegisterCgjhLineDialogs has to have run by then.
    openPriceDialog(sourceRow, PurchaseDoors::priceDialog, false);
}

}  // namespace jxc
