#pragma once
// The search dialog "查找" of the purchase queries (the purchase bill query and the
// return query tab of the purchase return window), with its supplier picker.

#include "bill_search_dialog.h"

namespace jxc {

using TF_Cgth_Zdth_Search_GhsSele = BillSearchPartnerPicker;

class TF_Cgth_Zdth_Search : public BillSearchDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Zdth_Search(QWidget* parent = nullptr);
};

extern TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search;
TF_Cgth_Zdth_Search* EnsureCgthZdthSearch();

}  // namespace jxc
