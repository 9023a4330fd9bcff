#pragma once
// Printing of purchase bills: report 1 "采购进货单" over the lines of a working, posted
// or pending bill, and report 2 over the pending list.

#include <QString>

#include "bill_print_support.h"

class QAbstractItemModel;

namespace jxc {

// A purchase bill as the print shows it: the supplier as partner (its contact, telephone
// and address are read from its code), the payable as due.
using PurchasePrintData = BillHeader;

// Lines of a bill in jxc_jhsp (working or posted) with the goods' columns, one
// parameter: the bill number.
QString ReceiptPrintLinesSql();
// Lines of a pending bill in jxc_shsp under the same column names, one parameter.
QString PendingPrintLinesSql();

// The layout of report 1 (lines as in ReceiptPrintLinesSql).
BillPrintLayout PurchaseBillPrintLayout();

// Report 1 with the company texts, the bill's variables (yf and sf in capitals) and
// the lines of linesSql for billNo (opened into Q_GoodsPrin) as its line dataset.
Report PurchaseBillReport(const BillHeader& bill, const QString& linesSql);
// Report 2: the pending list as the model holds it.
Report PendingListReport(const QAbstractItemModel* model);

}  // namespace jxc
