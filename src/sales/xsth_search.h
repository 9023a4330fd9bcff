#pragma once
// The search dialog "查找" of the sales queries (the sales bill query and the return query
// tab of the customer return window), with its customer picker. Its choice is read by
// the opener, which runs that one search with its customer, warehouse and operator.

#include "bill_search_dialog.h"

namespace jxc {

using TF_Xsth_Search_KhSele = BillSearchPartnerPicker;

class TF_Xsth_Search : public BillSearchDialog {
    Q_OBJECT
public:
    explicit TF_Xsth_Search(QWidget* parent = nullptr);
};

extern TF_Xsth_Search* F_Xsth_Search;
TF_Xsth_Search* EnsureXsthSearch();

}  // namespace jxc
