#pragma once
// The approval dialog "单据审核确认" of a pending sales bill: shows the bill selected in
// the sales window's pending tab, lets the received amount and the note be changed, and
// on "审核通过(F5)" turns the bill into a posted sale; any difference between receivable
// and received is asked about.

#include "check_dialog.h"

namespace jxc {

class TF_Spxs_Check : public PendingCheckDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Check(QWidget* parent = nullptr);
};

extern TF_Spxs_Check* F_Spxs_Check;
TF_Spxs_Check* EnsureSpxsCheck();

}  // namespace jxc
