#pragma once
// The approval dialog "单据审核确认" of a pending sales bill: shows the bill selected in
// the sales window's pending tab, lets the received amount and the note be changed, and
// on "审核通过(F5)" turns the bill into a posted sale.

#include "basewindow.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace jxc {

class TF_Spxs_Check : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxs_Check(QWidget* parent = nullptr);

    // The number of the bill the dialog shows; empty when no pending bill was selected.
    QString billNo() const { return billNo_; }
    // "审核通过(F5)": asks how a difference between receivable and received is settled,
    // approves the bill in one transaction and closes; a cancelled difference or an
    // error leaves the dialog open with nothing written.
    void saveCheckedValueTab2();

protected:
    void Activate() override;

private:
    QString billNo_;
    QLabel *sn_, *date_, *handler_, *receivable_, *customer_, *warehouse_, *operator_, *sn2_;
    QDoubleSpinBox* received_;
    QLineEdit* note_;
};

extern TF_Spxs_Check* F_Spxs_Check;
TF_Spxs_Check* EnsureSpxsCheck();

}  // namespace jxc
