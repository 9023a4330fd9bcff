/*
 * Supplies the rows of the two finance pies and the SQL of the two month charts. Both pies go
 * through one reader, which asks the statement's own sums for all time by passing no dates, and
 * one writer that stores what was read. The month functions run nothing: they return SQL text and
 * fill params in the order of its question marks.
 */
#include "cwbb_charts_logic.h"

#include "cwbb_statement_logic.h"

namespace jxc {

namespace {

QList<StatementLine> pieRows(bool income) {
    Transaction tx;  // one consistent read
    const TwoSums first = income ? SalesRevenue({}, {}) : CostOfSales({}, {});
    QList<StatementLine> rows{{income ? QStringLiteral("101") : QStringLiteral("201"),
                               income ? QStringLiteral("销售收入") : QStringLiteral("销售成本"),
                               RoundMoney(first.total), 0}};
    // The counter is raised before use, so the first type gets 1021 or 2021, which as text sorts
    // after 101 or 201.
    int code = income ? 1020 : 2020;
    for (const TypeSums& t : FeeTypeSums(income, {}, {}))
        rows.append({QString::number(++code), t.name, RoundMoney(t.sums.total), 0});
    tx.commit();
    SortByCode(&rows);
    return rows;
}

QList<StatementLine> buildPie(bool income, const QString& operatorName) {
    // Covers the read in pieRows as well as the write, so the stored rows are the ones returned.
    Transaction tx;
    const QList<StatementLine> rows = pieRows(income);
    WriteStatementLines(rows, operatorName);
    tx.commit();
    return rows;
}

}  // namespace

QList<StatementLine> IncomePieRows() {
    return pieRows(true);
}

QList<StatementLine> ExpensePieRows() {
    return pieRows(false);
}

QList<StatementLine> BuildIncomePie(const QString& operatorName) {
    return buildPie(true, operatorName);
}

QList<StatementLine> BuildExpensePie(const QString& operatorName) {
    return buildPie(false, operatorName);
}

QString MonthText(int year, int month) {
    // Zero padding turns March 2024 into "2024-03", so months compare correctly as text.
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

QString MonthlyProfitSql(const QString& fromMonth, const QString& toMonth, Params* params) {
    *params = {fromMonth, toMonth};
    return QStringLiteral(
        "select js_rq,round(total(coalesce(js_xsje,0)-coalesce(js_xscb,0)),4) as xslr "
        "from jxc_kcjs where js_rq>=? and js_rq<=? group by js_rq order by js_rq");
}

QString MonthlyExpenseSql(const QString& fromMonth, const QString& toMonth, Params* params) {
    *params = {kEntryExpense, fromMonth, toMonth};
    // The minus turns entries of -30 and -20 in one month into a cost of 50.
    return QStringLiteral(
        "select substr(fy_rq,1,7) as js_rq,round(-total(fy_je),4) as xslr from jxc_yyfy "
        "where fy_sc=? and substr(fy_rq,1,7)>=? and substr(fy_rq,1,7)<=? group by 1 "
        "order by 1");
}

}  // namespace jxc
