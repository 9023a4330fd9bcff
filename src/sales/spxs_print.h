#pragma once
// Printing of sales bills: report 1 "商品销售单" over the lines of a working, posted or
// pending bill, and report 2 "销售审核单据清单" over the pending list.

#include <QString>

#include "bill_print_support.h"

class QAbstractItemModel;

namespace jxc {

// A sales bill as the print shows it: the customer as partner (its contact, telephone
// and address are read from its code), the receivable as due, the received amount as
// paid.
using SalesPrintData = BillHeader;

// Lines of a bill in jxc_lsxssp with the goods' columns and sj = ls_dj x ls_dzl, one
// parameter: the bill number.
QString SalesPrintLinesSql();
// Lines of a pending bill in jxc_shsp under the same column names, one parameter.
QString PendingSalesPrintLinesSql();

// The layout of report 1 (lines as in SalesPrintLinesSql).
BillPrintLayout SalesBillPrintLayout();

// Report 1 with the company texts, the bill's variables (yf and sf in capitals) and the
// lines of linesSql for billNo (opened into Q_GoodsPrin) as its line dataset.
Report SalesBillReport(const BillHeader& bill, const QString& linesSql);
// Report 2: the pending list as the model holds it.
Report PendingSalesListReport(const QAbstractItemModel* model);

}  // namespace jxc
