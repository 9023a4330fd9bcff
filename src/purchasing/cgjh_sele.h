#pragma once
// The purchase price dialog "商品信息(采购进货)": price and quantity of one goods item
// (currentGoodsCode) with its purchase history and the current supplier's quotes, and
// the bill-number dialog "选择单据" that takes price and quantity from an earlier
// purchase of the item.
//
// openMode says who opened the price dialog and where its line goes:
//   "cgjh"      quick new goods from the purchase window: a line of the open receipt
//   "cgjh_add"  the goods picker (and quick new goods from it): a scratch-list row;
//               callerParam "all" shows the total stock, otherwise the stock of the
//               picker's warehouse (PurchaseDoors::lineWarehouseKey: the pending bill's
//               when the 待审核 tab opened the picker)
//   "bjgl"      the supplier quotation window: a line under the next receipt number,
//               then billMode "0"
//   "3"         the supplier card: the quoted price is proposed (openMode becomes "1");
//               confirming puts the line on the open receipt
// In "bjgl" and "3" the opener may hand the chosen quote's price in callerParam;
// otherwise the newest quote of the item is proposed (in "3" of the supplier handed
// over in currentSupplierCode as the dialog opens).

#include "line_price_dialog.h"

class QLabel;

namespace jxc {

class TF_Cgjh_Sele : public LinePriceDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele(QWidget* parent = nullptr);

    // "确定(F5)".
    void confirm() override;

protected:
    void Activate() override;

private:
    QString mode_;  // openMode as it was when the dialog was shown
    QLabel* lastPrice_;
};

// The history list searched is set by the dialog that opens this one (callerTag "jh" the
// purchase price dialog, "th" the return's).
class TF_Cgjh_Sele_Search : public HistoryBillSearch {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele_Search(QWidget* parent = nullptr);
};

// The purchase price dialog's layout: the item's purchase history and the current
// supplier's quotes; the return's price dialog shows the same.
LinePriceConfig PurchasePriceConfig();

extern TF_Cgjh_Sele* F_Cgjh_Sele;
extern TF_Cgjh_Sele_Search* F_Cgjh_Sele_Search;
// The dialogs, created on first use.
TF_Cgjh_Sele* EnsureCgjhSele();
TF_Cgjh_Sele_Search* EnsureCgjhSeleSearch();

}  // namespace jxc
