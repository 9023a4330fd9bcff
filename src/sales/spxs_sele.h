#pragma once
// The sales price dialog "商品信息(商品销售)": price, discount factor and quantity of one
// goods item (currentGoodsCode) with its earlier sales and the customer's quotes, and
// the earlier-sale lookup "单据选择". openMode says who opened it and where its line goes:
//   "spxs_add"  the sales picker (and quick new goods from it): a scratch row
//   "spxs"      quick new goods from the sales window: a line of the sale being entered
//   "xsth_add"  the customer return picker: a scratch row without discount
//   "xshh_add"  the exchange picker of the goods given out: a scratch row
//   "bjgl"      the quotation manager: a line under the next "XS" number
//   "3"         the customer quote card: the quote is proposed, nothing is written
// The pickers hand the picked row's stock in dialogResult; the quote-driven openers may
// hand the chosen quote's price in callerParam.

#include "line_price_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace jxc {

// The price caption, factor box, discounted price and total under the goods fields of
// the sales line dialogs; the discounted price and total follow what is typed.
class SalesEntryFields {
public:
    SalesEntryFields(QWidget* dialog, GoodsInfoFields* fields);
    // "退货单价：" without the discount controls, or "参考售价：" with them.
    void setReturnLayout(bool returnLine);
    void setEntry(double price, double factor, double qty);
    void recompute();
    // Reads factor (1 in the return layout), quantity and price; false with the refusal
    // shown when one cannot be taken.
    bool read(double* price, double* factor, double* qty) const;

    QLabel* priceLabel() const { return priceLabel_; }
    QLineEdit* factorBox() const { return factor_; }
    QLabel* netLabel() const { return net_; }
    QLabel* totalLabel() const { return total_; }

private:
    QWidget* dialog_;
    GoodsInfoFields* fields_;
    bool returnLine_ = false;
    QLabel *priceLabel_, *factorCaption_, *netCaption_, *totalCaption_;
    QLineEdit* factor_;
    QLabel *net_, *total_;
};

// Asks the questions a sales line needs (Yes/No each); false at the first No.
bool ConfirmSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                         double cost, double stock, bool costQuestion, QWidget* parent);

// The price dialog set-up of sales lines (history of the customer's purchases, his
// quotes); exchangeReturn: that of the goods taken back on an exchange.
LinePriceConfig SalesPriceConfig(const QString& objectName, const QString& title,
                                 bool exchangeReturn);

class TF_Spxs_Sele : public LinePriceDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Sele(QWidget* parent = nullptr);

    void confirm() override;
    // The button beside the price: the named prices.
    void openNamedPrices();

    QLineEdit* factorBox() const { return entry_.factorBox(); }
    QString netText() const;
    QString totalText() const;

protected:
    void Activate() override;

private:
    QString mode_;
    QString stock_;
    SalesEntryFields entry_;
    QPushButton* priceButton_;
};

// "单据选择": looks a bill number up in the caller's list of earlier sales.
class TF_Spxs_Sele_Search : public HistoryBillSearch {
    Q_OBJECT
public:
    explicit TF_Spxs_Sele_Search(QWidget* parent = nullptr);
};

extern TF_Spxs_Sele* F_Spxs_Sele;
extern TF_Spxs_Sele_Search* F_Spxs_Sele_Search;
TF_Spxs_Sele* EnsureSpxsSele();
TF_Spxs_Sele_Search* EnsureSpxsSeleSearch();

}  // namespace jxc
