#include "cgjh_ghs.h"

#include "cgjh_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "posting.h"

namespace jxc {

TF_Cgjh_Ghs* F_Cgjh_Ghs = nullptr;

QString GhsCardQuotesSql() {
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_jj,a.g_sj,b.gb_bjrq,b.gb_bj,"
        "b.gb_note from jxc_goods a,jxc_ghsbj b where a.g_sn=b.g_sn and b.ghs_sn=? order by b.id");
}

TF_Cgjh_Ghs::TF_Cgjh_Ghs(QWidget* parent)
    : PartnerCard(
          {
              QStringLiteral("Q_Zjbj"),
              QStringLiteral("gb"),
              QStringLiteral("合计："),
              QStringLiteral("select ghs_name,ghs_lxr,ghs_tele,ghs_address,ghs_note "
                             "from jxc_ghsxx where ghs_sn=? order by id limit 1"),
              &currentSupplierCode,
              &GhsCardQuotesSql,
              &LoadGhsBalance,
          },
          parent) {}

void TF_Cgjh_Ghs::quoteActivated(int sourceRow) {
    // Without the price dialog a double click does nothing.
    if (!PurchaseDoors::priceDialog || sourceRow < 0) return;
    openMode = QStringLiteral("3");
    currentGoodsCode = grid_->value(sourceRow, QStringLiteral("g_sn")).toString();
    // The price dialog proposes the price of the quote clicked, handed in callerParam.
    const QVariant quoted = grid_->value(sourceRow, QStringLiteral("gb_bj"));
    callerParam = quoted.isNull() ? QString() : MoneyText(quoted.toDouble());
    PurchaseDoors::priceDialog();
    callerParam.clear();
    // The price dialog loads the item's quotes into the same query while it is open.
    openQuotes();
}

}  // namespace jxc
