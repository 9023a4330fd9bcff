#pragma once
// Printing of sales bills: report 1 "商品销售单" over the lines of a working, posted or
// pending bill, and report 2 "销售审核单据清单" over the pending list.

#include <QString>

#include "bill_print_support.h"

class QAbstractItemModel;

namespace jxc {

struct SalesPrintData {
    QString billNo;
    QString khSn;    // customer code: contact, telephone and address are read from it
    QString khName;  // customer name as shown
    QString ckName;
    QString date;
    QString note;
    QString userName;
    double receivable = 0;
    double received = 0;
};

// Lines of a bill in jxc_lsxssp with the goods' columns and sj = ls_dj x ls_dzl, one
// parameter: the bill number.
QString SalesPrintLinesSql();
// Lines of a pending bill in jxc_shsp under the same column names, one parameter.
QString PendingSalesPrintLinesSql();

// The layout of report 1 (lines as in SalesPrintLinesSql).
BillPrintLayout SalesBillPrintLayout();

Report SalesBillReport(const SalesPrintData& data, const QString& linesSql);
Report PendingSalesListReport(const QAbstractItemModel* model);

}  // namespace jxc
