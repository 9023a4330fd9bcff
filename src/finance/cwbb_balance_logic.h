#pragma once
// The balance sheet "资产负债表" on a day D (the day to its end, "yyyy-mm-dd 23:59:59"):
//   100 "[资产合计]"    101 + 102 + 103 + 104 + 105
//   101 "  库存商品总值"  kc_sl x kc_cbj over the stock rows, now (whatever the day)
//   102 "  固定资产总值"  the assets' running total (zc_ljje) less the movements after D
//   103 "  现金"          the balance of "现金" at the end of D
//   104 "  全部银行合计"  the sum of the bank lines
//   1041.. "    " + name  every other account's balance at the end of D, also one without
//                         movements, and the journal rows of a name no longer in the account
//                         list up to D, numbered in the order of the names' bytes in the
//                         Chinese code page (ten or more keep their codes: 1050 sorts after 105)
//   105 "  应收款合计"    sales bills' ls_yfje - ls_sfje, returns' th_yfje - th_sfje and
//                         -kf_fkje of the collections, each dated up to D
//   200 "[负债合计]"      = 201
//   201 "  应付款合计"    receipts' j_yfje - j_sfje, returns' th_yfje - th_sfje and
//                         -gf_fkje of the payments, each dated up to D
// An account's balance at the end of D is its running total (yh_zje) less its journal rows
// dated after D, so a starting amount counts and so do rows that no longer exist as rows;
// every sum of nothing is 0.

#include <QList>
#include <QString>

#include "cwbb_lines_logic.h"

namespace jxc {

// The lines for the day "yyyy-mm-dd", read in one transaction, in the order of their codes.
QList<StatementLine> BalanceSheet(const QString& day);
// The same, also written into jxc_tempspxf under the operator (the list emptied first).
QList<StatementLine> BuildBalanceSheet(const QString& day, const QString& operatorName);

}  // namespace jxc
