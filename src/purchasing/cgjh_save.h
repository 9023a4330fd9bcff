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

// The bill's payable is amount, its paid amount settled (set by ask()).
class TF_Cgjh_Save : public BillSaveDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Save(QWidget* parent = nullptr);

    // The difference payable - paid as shown (two decimals); prepares the difference
    // dialog.
    QString getChae();

protected:
    // Less paid than payable: the difference dialog, whichever state is chosen.
    void askDifference(bool approved) override;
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
