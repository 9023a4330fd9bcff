#pragma once
// The sale of lent goods "新增借货转销售" for one lend row (lendId, set by the opener):
// the whole open quantity sold at the price typed, with the paid amount into the account
// chosen in the account panel.

#include "basewindow.h"
#include "bill_window_support.h"
#include "relations_widgets.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace jxc {

class AmountBox;

class TF_Khjhgl_Xs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Xs(QWidget* parent = nullptr);

    qint64 lendId = 0;  // the lend row sold

    // "确定(F5)": true when the sale was saved (the window then closes).
    bool btnOkClick();
    void priceEdited();

protected:
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString billNo_;
    double openQty_ = 0;
    QLabel* number_;
    QLabel* customer_;
    QLabel* warehouse_;
    QDateEdit* dateXs_;
    QComboBox* comUser_;
    QLineEdit* tnote_;
    AmountBox* tdj_;
    AmountBox* tyfje_;
    AmountBox* tsfje_;
    bill_window::PaymentAccountPanel account_;
    LendRowView row_;
};

extern TF_Khjhgl_Xs* F_Khjhgl_Xs;

}  // namespace jxc
