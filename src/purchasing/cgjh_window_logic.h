#pragma once
// The statements of the purchase window that its kind alone runs (the shared ones are in
// bill_window_logic.h, the posting in cgjh_logic.h).

#include <QString>

namespace jxc {

// The line list of the purchase window (Q_Jhsp): the bill's lines in jxc_jhsp with their
// goods' columns, in line order. One parameter: the bill number.
QString PurchaseWindowLinesSql();

}  // namespace jxc
