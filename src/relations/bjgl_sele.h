#pragma once
// The quote price dialogs "报价商品信息": TF_Bjgl_Sele adds a quoted goods item
// (currentGoodsCode) to the lines of an add dialog; TF_Bjgl_Modi changes the price of such a
// line (openMode "bjgl_add") or of a stored quote ("bjgl" ours, "bjgl2" a supplier's). The
// opener sets the price caption, the side and the row before showing them.

#include "basewindow.h"
#include "bjgl_logic.h"

class QLabel;
class QLineEdit;

namespace jxc {

class QuotePriceDialog : public BaseWindow {
    Q_OBJECT
public:
    // "我方报价：" or "供货商报价：".
    void setPriceCaption(const QString& caption);
    QLineEdit* priceBox() const { return price_; }
    // "确定(F5)".
    virtual void confirm() = 0;

protected:
    QuotePriceDialog(const char* objectName, QWidget* parent);
    // Shows the goods item and starts the price box with the price.
    void showGoods(const QString& goodsSn, double price);
    // The price to write: the one shown when the box was not typed in, so that a price
    // with more decimals than the box shows is kept; false (refusal shown) for a text that
    // is no price.
    bool readPrice(double* price);

private:
    QLabel *sn_, *name_, *jj_, *sj_, *caption_;
    QLineEdit* price_;
    double shown_ = 0;
    bool typed_ = false;
};

class TF_Bjgl_Sele : public QuotePriceDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Sele(QWidget* parent = nullptr);
    QuoteSide side = QuoteSide::Customer;
    void confirm() override;

protected:
    void Activate() override;

private:
    QString goods_;  // the goods item handed over as the dialog opened
};

class TF_Bjgl_Modi : public QuotePriceDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Modi(QWidget* parent = nullptr);
    // The collected line ("bjgl_add") or the stored quote ("bjgl", "bjgl2") to change.
    qint64 rowId = 0;
    void confirm() override;

protected:
    void Activate() override;

private:
    QString mode_;
};

extern TF_Bjgl_Sele* F_Bjgl_Sele;
extern TF_Bjgl_Modi* F_Bjgl_Modi;

}  // namespace jxc
