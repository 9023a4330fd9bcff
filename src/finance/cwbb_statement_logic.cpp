/*
 * Computes the operating statement and the SQL that lists the documents behind its lines. Revenue,
 * cost of sales and the income and expense types are each read as a pair of sums, for all time and
 * for the period, then combined into headings and profit and sorted by code. The pairs stay
 * unrounded until a line is made from them. Line codes also steer the way back: the kind derived
 * from a code decides which tables are listed.
 */
#include "cwbb_statement_logic.h"

#include <QSqlQuery>
#include <algorithm>

namespace jxc {

namespace {

// A subquery instead of a join keeps documents whose handler is missing, and its limit keeps a
// repeated u_sn from doubling a row. It refers to the alias a, so each select that uses it must
// give its document table that name.
const QString kHandlerName =
    QStringLiteral("(select u.u_name from jxc_user u where u.u_sn=a.u_sn order by u.id limit 1)");

// A value that does not convert to a number, such as null, counts as 0.
double number(const QString& sql, const Params& params = {}) {
    return GetFirstValue(sql, params).toDouble();
}

// Sums are rounded here, after the adding, so a heading can differ in its last digit from the sum
// of the rounded lines below it.
StatementLine line(const char* code, const QString& label, const TwoSums& s) {
    return {QLatin1String(code), label, RoundMoney(s.total), RoundMoney(s.period)};
}

// Adds both sums of a pair; a sign of -1 subtracts b, which is how profit is taken from income and
// spending.
TwoSums plus(const TwoSums& a, const TwoSums& b, double sign = 1) {
    return {a.total + sign * b.total, a.period + sign * b.period};
}

// The type lines of one kind from base+1 upward, and their sum.
TwoSums typeLines(bool income, const QString& from, const QString& to, int base,
                  QList<StatementLine>* out) {
    // The sum is built from the same unrounded values as the lines, so 102 and 202 cover exactly
    // the types listed beneath them.
    TwoSums sum;
    int code = base;
    for (const TypeSums& t : FeeTypeSums(income, from, to)) {
        ++code;
        out->append({QString::number(code), QStringLiteral("    ") + t.name,
                     RoundMoney(t.sums.total), RoundMoney(t.sums.period)});
        sum = plus(sum, t.sums);
    }
    return sum;
}

}  // namespace

TwoSums SalesRevenue(const QString& from, const QString& to) {
    // Returns are added with the sign they are stored with: sales of 1000 and a return of -200
    // make 800.
    TwoSums s;
    // All time from the totals the database keeps per customer: ls_yfje is the due with
    // the discount less the discount.
    s.total = number(QStringLiteral(
        "select coalesce((select total(hz_yfje-hz_yhje) from jxc_wlhz where hz_bm='jxc_lsxsd'),0)"
        "+coalesce((select total(hz_yfje) from jxc_wlhz where hz_bm='jxc_xsthd'),0)"));
    if (!from.isEmpty()) {
        const QString end = DayEnd(to);
        // total() gives 0 over no rows where sum() would give null, and null plus the other half
        // would lose a period that has only sales or only returns.
        s.period = number(QStringLiteral("select (select total(ls_yfje) from jxc_lsxsd where "
                                         "ls_xsrq>=? and ls_xsrq<=?)+(select total(th_yfje) from "
                                         "jxc_xsthd where th_xsrq>=? and th_xsrq<=?)"),
                          {from, end, from, end});
    }
    return s;
}

TwoSums CostOfSales(const QString& from, const QString& to) {
    // The covering index by kind and date: all time is one pass over the sales and return
    // rows, the period a range of it.
    const QString sum = QStringLiteral(
        "select total(gl_zje-gl_lr) from jxc_goodslist where gl_flag in ('xs','xt')");
    TwoSums s;
    // The same select serves both sums; the period only appends its date range to the where
    // clause.
    s.total = number(sum);
    if (!from.isEmpty())
        s.period =
            number(sum + QStringLiteral(" and gl_kdrq>=? and gl_kdrq<=?"), {from, DayEnd(to)});
    return s;
}

// Entries are multiplied by the sign of their kind, so an expense entry of -80 becomes a cost of
// 80 and a positive entry among the expenses lowers the cost.
QList<TypeSums> FeeTypeSums(bool income, const QString& from, const QString& to) {
    const double sign = income ? 1 : -1;
    const QString kind = income ? kEntryIncome : kEntryExpense;
    QList<TypeSums> out;
    // With a period, the dates are tested inside the sum and not in the where clause, so a type
    // without entries in the period still gets its row, with 0 there. The question marks of the
    // dates come before the one of the kind, hence the order of the values. Without a period a
    // constant 0 keeps the third column in place.
    QSqlQuery& q = from.isEmpty()
                       ? OpenSelect(QStringLiteral("select fy_lx,total(fy_je),0 from jxc_yyfy "
                                                   "where fy_sc=? group by fy_lx"),
                                    {kind})
                       : OpenSelect(QStringLiteral("select fy_lx,total(fy_je),total(iif(fy_rq>=? "
                                                   "and fy_rq<=?,fy_je,0)) from jxc_yyfy "
                                                   "where fy_sc=? group by fy_lx"),
                                    {from, DayEnd(to), kind});
    while (q.next())
        out.append(
            {q.value(0).toString(), {sign * q.value(1).toDouble(), sign * q.value(2).toDouble()}});
    // Ends the read, so the statement does not stay active after the loop.
    q.finish();
    std::stable_sort(out.begin(), out.end(),
                     [](const TypeSums& a, const TypeSums& b) { return GbkLess(a.name, b.name); });
    return out;
}

// typeLines appends the type lines while the sums are being read, and the fixed lines follow once
// everything is known, so the list is out of order until the final sort.
QList<StatementLine> OperatingStatement(const QString& from, const QString& to) {
    Transaction tx;  // one consistent read
    QList<StatementLine> lines;
    const TwoSums sales = SalesRevenue(from, to);
    const TwoSums other = typeLines(true, from, to, 1020, &lines);
    const TwoSums income = plus(sales, other);
    const TwoSums cost = CostOfSales(from, to);
    const TwoSums expenses = typeLines(false, from, to, 2020, &lines);
    const TwoSums spending = plus(cost, expenses);
    tx.commit();
    lines << line("100", QStringLiteral("[收入类]"), income)
          << line("101", QStringLiteral("  销售收入"), sales)
          << line("102", QStringLiteral("  其他收入"), other)
          << line("200", QStringLiteral("[支出类]"), spending)
          << line("201", QStringLiteral("  销售成本"), cost)
          << line("202", QStringLiteral("  其他费用"), expenses)
          << line("300", QStringLiteral("[总利润]"), plus(income, spending, -1));
    // Sorting as text matters: as numbers, 1021 would land after 300 instead of under 102.
    SortByCode(&lines);
    return lines;
}

QList<StatementLine> BuildOperatingStatement(const QString& from, const QString& to,
                                             const QString& operatorName) {
    // Encloses the transaction opened by OperatingStatement, so reading and writing belong to one
    // unit.
    Transaction tx;
    const QList<StatementLine> lines = OperatingStatement(from, to);
    WriteStatementLines(lines, operatorName);
    tx.commit();
    return lines;
}

// Revenue and cost come from the same sales and returns, so 101 and 201 share a kind.
StatementLineKind StatementLineKindOf(const QString& code) {
    if (code == QLatin1String("101") || code == QLatin1String("201"))
        return StatementLineKind::Sales;
    if (code == QLatin1String("102")) return StatementLineKind::AllIncome;
    if (code == QLatin1String("202")) return StatementLineKind::AllExpense;
    // Longer than three characters means a type line, so 1021 is an income type while 100, 200 and
    // 300 fall through to None.
    if (code.size() > 3 && code.startsWith(QLatin1Char('1'))) return StatementLineKind::IncomeType;
    if (code.size() > 3 && code.startsWith(QLatin1Char('2'))) return StatementLineKind::ExpenseType;
    return StatementLineKind::None;
}

QString StatementDocumentsSql(const QString& code, const QString& label, const QString& from,
                              const QString& to, Params* params) {
    params->clear();
    // je keeps its stored sign here: an entry of -80 is listed as -80 although its expense line
    // counts 80.
    const QString entries =
        QStringLiteral("select a.fy_rq as rq,a.fy_lx as zflx,a.fy_je as je,") + kHandlerName +
        QStringLiteral(" as u_name,a.fy_note as dnote,a.id as did from jxc_yyfy a where ");
    // The id decides between documents with the same date and time, the higher one first.
    const QString order = QStringLiteral(" order by rq desc,did desc");
    switch (StatementLineKindOf(code)) {
        case StatementLineKind::Sales:
            *params << from << to << from << to;
            // The column names of a union come from its first select, so the second needs no
            // aliases, only the same column order.
            return QStringLiteral("select a.ls_xsrq as rq,'商品销售' as zflx,a.ls_yfje as je,") +
                   kHandlerName +
                   QStringLiteral(
                       " as u_name,a.ls_note as dnote,a.id as did from jxc_lsxsd a "
                       "where a.ls_xsrq>=? and a.ls_xsrq<=? union all "
                       "select a.th_xsrq,'销售退货',a.th_yfje,") +
                   kHandlerName +
                   QStringLiteral(
                       ",a.th_note,a.id from jxc_xsthd a where a.th_xsrq>=? and "
                       "a.th_xsrq<=?") +
                   order;
        case StatementLineKind::AllIncome:
        case StatementLineKind::AllExpense:
            *params << (StatementLineKindOf(code) == StatementLineKind::AllIncome ? kEntryIncome
                                                                                  : kEntryExpense)
                    << from << to;
            return entries + QStringLiteral("a.fy_sc=? and a.fy_rq>=? and a.fy_rq<=?") + order;
        case StatementLineKind::IncomeType:
        case StatementLineKind::ExpenseType: {
            // The label is four blanks and the type name; the line is of one kind.
            QString name = label;
            // Only the indent added by typeLines is cut, so a type name with blanks of its own
            // still matches fy_lx.
            if (name.startsWith(QLatin1String("    "))) name = name.mid(4);
            *params << name
                    << (StatementLineKindOf(code) == StatementLineKind::IncomeType ? kEntryIncome
                                                                                   : kEntryExpense)
                    << from << to;
            return entries +
                   QStringLiteral("a.fy_lx=? and a.fy_sc=? and a.fy_rq>=? and a.fy_rq<=?") + order;
        }
        case StatementLineKind::None:
            break;
    }
    // The heading and profit lines end here with an empty text and no parameters, so a caller has
    // to test for that before running the query.
    return {};
}

}  // namespace jxc
