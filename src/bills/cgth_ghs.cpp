/*
 * Shows one card for either a supplier or a customer: ShowPartnerInfoCard puts the kind in
 * presetText, and shownKind turns it into the configuration naming that kind's shared code and
 * balance loader.
 */
#include "cgth_ghs.h"

#include "globals.h"
#include "modal.h"
#include "partner_kind.h"
#include "posting.h"

namespace jxc {

TF_Cgth_Ghs* F_Cgth_Ghs = nullptr;

namespace {

const QString kCaption = QStringLiteral("往来单位信息");

const PartnerCardConfig& SupplierInfo() {
    // Static, so the pointer shownKind returns stays valid.
    static const PartnerCardConfig c{
        &PartnerKind::Supplier(), {}, {}, {}, &currentSupplierCode, &LoadGhsBalance, kCaption,
    };
    return c;
}

const PartnerCardConfig& CustomerInfo() {
    static const PartnerCardConfig c{
        &PartnerKind::Customer(), {}, {}, {}, &currentCustomerCode, &LoadKhBalance, kCaption,
    };
    return c;
}

}  // namespace

TF_Cgth_Ghs::TF_Cgth_Ghs(QWidget* parent) : PartnerCard(SupplierInfo(), parent) {
    setObjectName(QStringLiteral("F_Cgth_Ghs"));
}

const PartnerCardConfig* TF_Cgth_Ghs::shownKind() const {
    if (presetText == QLatin1String("ghs")) return &SupplierInfo();
    if (presetText == QLatin1String("kh")) return &CustomerInfo();
    return nullptr;
}

TF_Cgth_Ghs* EnsureCgthGhs() {
    // Created on first use without a parent, then reused for later showings.
    if (!F_Cgth_Ghs) F_Cgth_Ghs = new TF_Cgth_Ghs;
    return F_Cgth_Ghs;
}

void ShowPartnerInfoCard(const QString& kind) {
    presetText = kind;
    ShowModal(EnsureCgthGhs());
    presetText.clear();
}

}  // namespace jxc
