#pragma once
// The purchase return window as its line dialogs and partner card see it, and the doors
// through which it opens them: the bill kinds' registry (BillKindParts) for returns.

#include "bill_host.h"

namespace jxc {

// The return window's hosts and doors: picker TF_Cgth_Add, line edit TF_Cgjh_Modi in
// mode "7", price dialog TF_Cgth_Sele, partner card TF_Cgth_Ghs, and the purchase bill
// query its "整单退货" opens.
struct ReturnDoors : BillKindParts<ReturnDoors> {
    static inline std::function<void()> billQuery;
    // Whether the purchase bill query is shown already (it opened the return window).
    static inline std::function<bool()> billQueryShown;
};

}  // namespace jxc
