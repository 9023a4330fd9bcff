#pragma once
// The approval dialog "单据审核确认" of a pending purchase bill: shows the bill selected
// in the pending tab, lets the paid amount and the note be changed, and on "审核通过(F5)"
// turns the bill into a posted purchase receipt.

#include "basewindow.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace jxc {

class TF_Cgjh_Check : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh_Check(QWidget* parent = nullptr);

    // The number of the bill the dialog shows; empty when no pending bill was selected.
    QString billNo() const { return billNo_; }
    // "审核通过(F5)": asks how an unpaid difference is settled, approves the bill in one
    // transaction and closes; a cancelled difference or an error leaves the dialog open
    // with nothing written.
    void saveCheckedValueTab2();

protected:
    void Activate() override;

private:
    QString billNo_;
    QLabel *sn_, *date_, *supplier_, *warehouse_, *handler_, *operator_, *payable_, *sn2_;
    QDoubleSpinBox* paid_;
    QLineEdit* note_;
};

extern TF_Cgjh_Check* F_Cgjh_Check;
TF_Cgjh_Check* EnsureCgjhCheck();

}  // namespace jxc
