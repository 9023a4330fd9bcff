#pragma once
// The line edits "商品信息": TF_Cgjh_Modi changes a row of the scratch list (the purchase
// picker under callerTag "cgjh_add", the purchase return picker under lineEditMode "6",
// which becomes "4") or the current line of the selected pending purchase bill
// (lineEditMode "5"); TF_Cgjh_Modi2 changes the line of the receipt being entered whose
// id is in currentBillNo. Under lineEditMode "7" TF_Cgjh_Modi changes the line of the
// purchase return being entered whose id is in currentBillNo.

#include "line_edit_dialog.h"

namespace jxc {

class TF_Cgjh_Modi : public LineEditDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Modi(QWidget* parent = nullptr);
    void confirm() override;

protected:
    void Activate() override;
};

class TF_Cgjh_Modi2 : public LineEditDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Modi2(QWidget* parent = nullptr);
    void confirm() override;

protected:
    void Activate() override;
};

extern TF_Cgjh_Modi* F_Cgjh_Modi;
extern TF_Cgjh_Modi2* F_Cgjh_Modi2;
// The dialogs, created on first use.
TF_Cgjh_Modi* EnsureCgjhModi();
TF_Cgjh_Modi2* EnsureCgjhModi2();

}  // namespace jxc
