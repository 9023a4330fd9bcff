/*
 * Builds the stock bill report from header variables and one dataset, "lines", whose columns
 * follow the given column list and whose rows come from the caller's statement.
 */
#include "stock_print.h"

#include <QSqlQuery>

#include "datamodule.h"
#include "globals.h"

namespace jxc {

Report StockBillReport(const QList<std::pair<QString, QString>>& variables,
                       const QList<StockBillReportColumn>& columns, const QString& linesSql,
                       const QString& billNo) {
    Report r(QStringLiteral("stock_bill"));
    const auto quoted = [](const QString& t) -> QString {
        return QStringLiteral("'") + t + QStringLiteral("'");
    };
    r.setVariable(QStringLiteral("comName"), quoted(companyName));
    r.setVariable(QStringLiteral("billNo"), quoted(billNo));
    for (const auto& [name, value] : variables) r.setVariable(name, quoted(value));
    ReportDataset lines;
    for (const StockBillReportColumn& c : columns) {
        lines.columns << c.field;
        lines.captions << c.caption;
        if (c.sum) lines.sumColumns << c.field;
        if (c.money) lines.moneyColumns << c.field;
        // A summed column without the money flag counts as a quantity: sum alone puts a field into
        // sumColumns and quantityColumns, sum with money into sumColumns and moneyColumns.
        if (c.sum && !c.money) lines.quantityColumns << c.field;
    }
    QSqlQuery& q = OpenSelect(linesSql, {billNo});
    while (q.next()) {
        QStringList row;
        // Values are fetched by field name, so linesSql must select each listed field, in any
        // order.
        for (const StockBillReportColumn& c : columns) row << ValueText(q.value(c.field));
        lines.rows << row;
    }
    q.finish();
    r.addDataset(QStringLiteral("lines"), lines);
    return r;
}

}  // namespace jxc
