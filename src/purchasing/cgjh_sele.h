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
//               purchase window's warehouse
//   "bjgl"      the supplier quotation window: a line under the next receipt number,
//               then billMode "0"
//   "3"         the supplier card: the quoted price is proposed (openMode becomes "1");
//               confirming puts the line on the open receipt
// In "bjgl" and "3" the opener may hand the chosen quote's price in callerParam;
// otherwise the newest quote of the item is proposed (of currentSupplierCode in "3").

#include <functional>

#include "basewindow.h"
#include "goods_info_fields.h"
#include "history_bill_search.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;

class TF_Cgjh_Sele : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele(QWidget* parent = nullptr);

    // "确定(F5)".
    void confirm();
    // The history's "确定(&Y)" (double click): price and quantity of that purchase.
    void takeHistoryRow();
    // The history's "查询(&Z)": the bill-number dialog.
    void openBillSearch();
    // The quotes' "确定(&Z)" (double click): the quoted price.
    void takeQuoteRow();
    void setPriceAndQuantity(double price, double qty);

    DataGrid* historyGrid() const { return history_; }
    DataGrid* quoteGrid() const { return quotes_; }
    QLineEdit* priceBox() const { return fields_.priceBox(); }
    QLineEdit* quantityBox() const { return fields_.quantityBox(); }
    bool quotesShown() const;
    // The stock shown in "当前库存：".
    QString stockText() const;

    void done(int result) override;

protected:
    void Activate() override;

private:
    QString mode_;  // openMode as it was when the dialog was shown
    GoodsInfoFields fields_;
    QLabel* lastPrice_;
    QTabWidget* tabs_;
    DataGrid *history_, *quotes_;
};

// The history list searched is set by the dialog that opens this one (callerTag "jh" the
// purchase price dialog, "th" the return's).
class TF_Cgjh_Sele_Search : public HistoryBillSearch {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele_Search(QWidget* parent = nullptr);
};

extern TF_Cgjh_Sele* F_Cgjh_Sele;
extern TF_Cgjh_Sele_Search* F_Cgjh_Sele_Search;
// The dialogs, created on first use.
TF_Cgjh_Sele* EnsureCgjhSele();
TF_Cgjh_Sele_Search* EnsureCgjhSeleSearch();

}  // namespace jxc
