#pragma once
// The statements of the sales window that its kind alone runs (the shared ones are in
// bill_window_logic.h, the posting and parking in spxs_logic.h).

#include <QString>

namespace jxc {

// The line list of the sales window (Q_Lsxssp): the bill's lines in jxc_lsxssp with their
// goods' columns and the discounted price ls_dj x ls_dzl as sj, in line order. One
// parameter: the bill number.
QString SalesWindowLinesSql();

// Every line held in jxc_lsxssp under the number, whatever its goods item: the closing
// question is asked while there is one.
int SalesHeldLineCount(const QString& billNo);

}  // namespace jxc
