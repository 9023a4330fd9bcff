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
//   105 "  应收款合计"    what the partners owed us at the end of D: the balances above 0
//                         of the receivables table's partner rows (customers and suppliers)
//   200 "[负债合计]"      = 201
//   201 "  应付款合计"    what we owed the partners at the end of D: the balances below 0,
//                         as positive amounts
// A partner's balance at the end of D is the balance he carries now (kh_lwje; ghs_lwje,
// negative while we owe) less what moved it after D: each sales bill, receipt or return
// dated after D with what it carried when posted (its open amount now and what collections
// or payments credited or wrote off on it since, jxc_fkmx fk_je and fk_yhje), each
// collection or payment row dated after D with its whole amount (kf_je, gf_je; kf_fkje,
// gf_fkje on the rows where that is 0: opening balances and prepayments used), and what
// those wrote off on bills up to D. So from the day of the last row on, the sheet and the
// receivables table agree, and a year settled (its bills deleted, the balances and
// collections kept) changes the sheet on no day after that year: allocations to its bills
// count as made to bills up to D.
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
