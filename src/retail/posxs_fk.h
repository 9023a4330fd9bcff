#pragma once
// The counter's payment "付款" (TF_Posxs_Fk) in four modes with the change, and the
// rounding dialog "抹零操作" (TF_Posxs_Ml) it opens. The payment posts the sale on the
// counter (PostCounterSale) and starts the counter afresh.

#include "basewindow.h"
#include "posxs_fk_logic.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace jxc {

class AmountBox;

class TF_Posxs_Fk : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Posxs_Fk(QWidget* parent = nullptr);

    CounterPayMode mode() const { return mode_; }
    void setMode(CounterPayMode mode);
    double due() const { return due_; }
    // Set by the rounding dialog: the rounding, and paid = due - rounding.
    void applyRounding(double rounding);
    // Posts; true when the sale was posted (the dialog then closes).
    bool post();

    QLabel* lblYfje;
    // The active mode: its button stays down and its name is shown.
    QLabel* lblMode;
    QPushButton* modeButton(CounterPayMode mode) const;
    AmountBox* edtFkje;
    AmountBox* edtYhk;
    AmountBox* edtDjq;
    QLineEdit* edtMlje;
    QLineEdit* edtZlje;
    QLineEdit* edtNote;
    QCheckBox* chkPrint;
    QSpinBox* spnCopies;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the amount boxes of the current layout as they show (paid; in the combined
    // mode also bank card and voucher) into p. False when one holds no amount or a
    // negative one; with tell, its refusal is shown naming the box and the box is focused.
    bool readShownAmounts(CounterPayment* p, bool tell);
    // The change worked out from the amounts shown; empty while one of them is no amount.
    void refreshChange();
    // The rounding dialog, opened by F3 or "抹零(F3)" only.
    void openRounding();
    CounterPayMode mode_ = CounterPayMode::Cash;
    double due_ = 0;
    double rounding_ = 0;
    bool filling_ = false;
    QWidget* combinedRows_ = nullptr;
    QPushButton* modeButtons_[4] = {};  // in the order of CounterPayMode
};

class TF_Posxs_Ml : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Posxs_Ml(QWidget* parent = nullptr);
    AmountBox* edtMlje;
    void apply();

protected:
    void Activate() override;

private:
    QLabel* lblXfje;
};

extern TF_Posxs_Fk* F_Posxs_Fk;
extern TF_Posxs_Ml* F_Posxs_Ml;

}  // namespace jxc
