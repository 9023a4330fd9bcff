#pragma once
// The report of one stock bill (template "stock_bill"): the transfer voucher "库存调拨单"
// and the loss and overflow bills, over the lines a statement gives for the bill number.

#include <QList>
#include <QString>
#include <QStringList>

#include "report.h"

namespace jxc {

struct StockBillReportColumn {
    QString field, caption;
    bool sum = false, money = false;
};

// Variables are handed as text (the report quotes them); lines come from linesSql with the
// bill number as its one parameter.
Report StockBillReport(const QList<std::pair<QString, QString>>& variables,
                       const QList<StockBillReportColumn>& columns, const QString& linesSql,
                       const QString& billNo);

}  // namespace jxc
