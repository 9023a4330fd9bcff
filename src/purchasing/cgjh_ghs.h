#pragma once
// The supplier card "往来单位管理" of the purchase window: the supplier handed over in
// currentSupplierCode as it opens, with its account totals and, read-only, the goods it has
// quoted. A double click on a quote opens the price dialog for that goods item.

#include "partner_card.h"

namespace jxc {

class TF_Cgjh_Ghs : public PartnerCard {
    Q_OBJECT
public:
    explicit TF_Cgjh_Ghs(QWidget* parent = nullptr);

    // Double click on a quote (a model row of the quote grid).
    void quoteActivated(int sourceRow) override;
};

extern TF_Cgjh_Ghs* F_Cgjh_Ghs;

}  // namespace jxc
