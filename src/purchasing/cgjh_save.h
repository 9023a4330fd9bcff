#pragma once
// The two small dialogs that decide how a purchase bill is saved: the save dialog
// "保存提示" (approved or pending) and the difference dialog "差额处理" (how an unpaid
// difference is settled). Both are created on first use and kept, so their choices are
// offered again the next time.

#include "bill_save_dialog.h"

namespace jxc {

class TF_Cgjh_Save_Cecl : public BillDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Save_Cecl(QWidget* parent = nullptr);

    // Writes the difference into the three captions and checks the arrears choice.
    void setDifference(const QString& differenceText);
};

class TF_Cgjh_Save : public BillSaveDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Save(QWidget* parent = nullptr);

    // The bill's payable and paid amounts, set by the purchase window before showing.
    double payable = 0;
    double paid = 0;

    // The difference payable - paid as decimal text; prepares the difference dialog.
    QString getChae();
    // "确定(F5)": asks for the difference when less is paid, then confirms the state
    // chosen; saveChoice 1 approved, 0 pending, 2 not confirmed.
    void btnOKClick() override;
};

extern TF_Cgjh_Save* F_Cgjh_Save;
extern TF_Cgjh_Save_Cecl* F_Cgjh_Save_Cecl;
TF_Cgjh_Save* EnsureCgjhSave();
TF_Cgjh_Save_Cecl* EnsureCgjhSaveCecl();

// The difference dialog for a purchase bill whose paid amount is below its payable by
// difference: captions set, arrears checked, shown modally. Returns "yfk", "yh" or "qk",
// or the empty text when it was cancelled.
QString AskPurchaseDifference(double difference);

}  // namespace jxc
