#pragma once
// The approval dialog "单据审核确认" of a pending purchase bill: shows the bill selected
// in the pending tab, lets the paid amount and the note be changed, and on "审核通过(F5)"
// turns the bill into a posted purchase receipt; an unpaid difference is asked about.

#include "check_dialog.h"

namespace jxc {

class TF_Cgjh_Check : public PendingCheckDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Check(QWidget* parent = nullptr);
};

extern TF_Cgjh_Check* F_Cgjh_Check;
TF_Cgjh_Check* EnsureCgjhCheck();

}  // namespace jxc
