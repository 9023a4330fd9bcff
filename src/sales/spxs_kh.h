#pragma once
// The customer card "往来单位管理" of the sales window: the customer handed over in
// currentCustomerCode as it opens, with his account totals and, read-only, the goods quoted to him.
// "销售(&Z)" on a quote, or a double click when the sales window opened the card
// (callerParam "xs"), opens the sales price dialog for that goods item.

#include "partner_card.h"

class QAction;

namespace jxc {

class TF_Spxs_Kh : public PartnerCard {
    Q_OBJECT
public:
    explicit TF_Spxs_Kh(QWidget* parent = nullptr);

    // Double click on a quote (a model row of the quote grid): only when opened by
    // the sales window.
    void quoteActivated(int sourceRow) override;
    // "销售(&Z)": the current quote into the price dialog.
    void sellCurrentQuote();

private:
    QAction* actSell_;
};

extern TF_Spxs_Kh* F_Spxs_Kh;

}  // namespace jxc
