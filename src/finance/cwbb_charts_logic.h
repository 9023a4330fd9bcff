#pragma once
// The finance charts "财务图表": the income and expense pies (all time) and the profit and
// expenses month by month.
//   "收入类饼图": 101 "销售收入" (sales bills' ls_yfje + customer returns' th_yfje), then each
//                income type from 1021 (bare name, fy_je of its "收入" entries)
//   "支出类饼图": 201 "销售成本" (gl_zje - gl_lr of the "xs" and "xt" movement rows), then
//                each expense type from 2021 (-fy_je of its "费用" entries)
//   "按月的利润图": per month js_rq of the monthly settlement, js_xsje - js_xscb over its
//                warehouses
//   "按月的费用图": per month (the first seven characters of fy_rq), -fy_je of the "费用"
//                entries
// Types in the order of their names' bytes in the Chinese code page.

#include <QList>
#include <QString>

#include "cwbb_lines_logic.h"
#include "datamodule.h"

namespace jxc {

// The pie rows (ts_dj 0), read in one transaction, by code.
QList<StatementLine> IncomePieRows();
QList<StatementLine> ExpensePieRows();
// The same, also written into jxc_tempspxf under the operator (the list emptied first).
QList<StatementLine> BuildIncomePie(const QString& operatorName);
QList<StatementLine> BuildExpensePie(const QString& operatorName);

// A month "yyyy-mm" of the year and month (two digits).
QString MonthText(int year, int month);
// Q_ChartCwbb2: js_rq (the month) and xslr (the value), one row per month from..to (both
// "yyyy-mm", included) that has rows, by month; months without rows are not filled in.
QString MonthlyProfitSql(const QString& fromMonth, const QString& toMonth, Params* params);
QString MonthlyExpenseSql(const QString& fromMonth, const QString& toMonth, Params* params);

}  // namespace jxc
