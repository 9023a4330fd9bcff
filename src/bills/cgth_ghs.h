#pragma once
// The card "往来单位信息": one supplier or one customer with its contact data and its
// account totals, read-only and without quotes. The caller sets presetText to "ghs"
// (the supplier handed over in currentSupplierCode) or "kh" (the customer handed over
// in currentCustomerCode)
// before showing it and clears it afterwards; with any other presetText the card keeps
// what it showed last. The purchase return window opens it, and the sales windows of
// returns, exchanges and transfers do too, hence its place among the shared parts.

#include "partner_card.h"

namespace jxc {

class TF_Cgth_Ghs : public PartnerCard {
    Q_OBJECT
public:
    explicit TF_Cgth_Ghs(QWidget* parent = nullptr);

protected:
    const PartnerCardConfig* shownKind() const override;
};

extern TF_Cgth_Ghs* F_Cgth_Ghs;
TF_Cgth_Ghs* EnsureCgthGhs();

// Shows the card modally for the partner kind "ghs" or "kh" (presetText set for the
// showing and cleared afterwards); the caller hands its partner over in the shared code
// of that kind.
void ShowPartnerInfoCard(const QString& kind);

}  // namespace jxc
