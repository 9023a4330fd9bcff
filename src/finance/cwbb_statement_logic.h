#pragma once
// The operating statement "经营情况表": income, costs and profit for all time beside a
// period, and the documents behind each line; the sums the finance pies share with it.
//
// Lines (codes ordered as text):
//   100 "[收入类]" = 101 + 102     101 "  销售收入" sales bills' ls_yfje + customer returns'
//   th_yfje 102 "  其他收入" = the income type lines, 1021.. "    " + name: fy_je of its "收入"
//   entries 200 "[支出类]" = 201 + 202     201 "  销售成本" gl_zje - gl_lr of the "xs" and "xt"
//   movement rows 202 "  其他费用" = the expense type lines, 2021.. "    " + name: -fy_je of its
//   "费用" entries 300 "[总利润]" = 100 - 200
// A type line is made per name and kind (an income and an expense type of one name get a
// line each), numbered in the order of the names' bytes in the Chinese code page. The
// period runs from the first day to the end of the last ("yyyy-mm-dd 23:59:59").

#include <QList>
#include <QString>

#include "cwbb_lines_logic.h"
#include "datamodule.h"

namespace jxc {

inline const QString kEntryIncome = QStringLiteral("收入");
inline const QString kEntryExpense = QStringLiteral("费用");

// An amount for all time and for the period (0 without a period).
struct TwoSums {
    double total = 0;
    double period = 0;
};
// One type's sums: expenses as positive costs.
struct TypeSums {
    QString name;
    TwoSums sums;
};

// What one read of the books gives the statement and the pies. An empty `from` reads the
// all-time sums only. Each reads inside the caller's transaction.
TwoSums SalesRevenue(const QString& from, const QString& to);
TwoSums CostOfSales(const QString& from, const QString& to);
// The types of one kind that have entries, in the order of their names' bytes.
QList<TypeSums> FeeTypeSums(bool income, const QString& from, const QString& to);

// The statement's lines for the period (dates "yyyy-mm-dd"), read in one transaction,
// in the order of their codes. Nothing is written.
QList<StatementLine> OperatingStatement(const QString& from, const QString& to);
// The same, also written into jxc_tempspxf under the operator (the list emptied first),
// read and written in one transaction.
QList<StatementLine> BuildOperatingStatement(const QString& from, const QString& to,
                                             const QString& operatorName);

// What a click on a line lists.
enum class StatementLineKind { None, Sales, AllIncome, AllExpense, IncomeType, ExpenseType };
StatementLineKind StatementLineKindOf(const QString& code);

// Q_Cwbb4: the documents behind a line over the period from..to (both days included):
// rq, zflx (text), je, u_name, dnote, newest first. Documents and entries whose handler
// row is missing are listed with an empty handler. Empty for the lines that list nothing
// ("[收入类]", "[支出类]", "[总利润]").
QString StatementDocumentsSql(const QString& code, const QString& label, const QString& from,
                              const QString& to, Params* params);

}  // namespace jxc
