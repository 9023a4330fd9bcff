#pragma once
// The business analysis: the figures of one period and warehouse (bills of every kind,
// present stock and its value, payments and collections, cost and profit of the sales),
// the daily figures and the monthly stock settlement of a range.

#include <QString>
#include <QStringList>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

// The overview's choice: the period as typed ("yyyy-mm-dd", both ends included) and the
// warehouse code, "-1" (or empty) for all warehouses.
struct YyfxInput {
    StatPeriod period;
    QString warehouse;
    bool allWarehouses() const { return warehouse.isEmpty() || warehouse == QLatin1String("-1"); }
};

// The overview's figures, unrounded sums (0 over no rows).
struct YyfxFigures {
    int cgds = 0;  // purchase receipts
    double cgsl = 0, cgje = 0;
    int cgthds = 0;  // purchase returns
    double cgthsl = 0, cgthje = 0;
    int xsds = 0;  // sales of every kind
    double xssl = 0, xsje = 0;
    int xsthds = 0;  // customer returns
    double xsthsl = 0, xsthje = 0;
    int djzs = 0;     // transfers leaving the warehouse (all transfers for all warehouses)
    double dczl = 0;  // their quantity
    double drzl = 0;  // the quantity of the transfers arriving there
    int bsds = 0;     // losses
    double bssl = 0, bsje = 0;
    int byds = 0;  // overflows
    double bysl = 0, byje = 0;
    double kczl = 0, kczj = 0;  // present stock and its value
    int ghsds = 0;              // supplier payments counted (gf_je <> 0)
    double yfghs = 0, sfghs = 0;
    int khds = 0;  // customer collections
    double yskh = 0, sskh = 0;
    double xscb = 0, xslr = 0, xsmll = 0;  // cost, profit, margin in percent

    double cgzsl() const { return cgsl - cgthsl; }
    double cgzje() const { return cgje - cgthje; }
    double xszsl() const { return xssl - xsthsl; }
    double xszje() const { return xsje - xsthje; }
};

// One statement of the overview with its values.
struct YyfxStatement {
    QString sql;
    Params params;
};
// Every statement the overview runs for that choice (for checking their plans).
QList<YyfxStatement> YyfxOverviewStatements(const YyfxInput& in);

// Runs the overview's statements (each reads its header table through its date index,
// cost and profit the movement rows through their kind-and-date index, the stock one
// grouped statement over the stock rows). A database error is thrown as DbError.
YyfxFigures ComputeYyfxFigures(const YyfxInput& in);

// The stock figures alone: per goods item (enabled, not the discount item) the sum of
// its stock rows (of the warehouse, or all), valued at the average cost of those rows
// when the quantity is above 0 and at the preset purchase price g_jj otherwise.
void YyfxStockFigures(const QString& warehouse, double* quantity, double* value);

// The page's texts as the overview shows them: counts as numbers, quantities with their
// decimals, amounts in general format followed by "元" (the net totals without), the
// margin followed by "%". Keys are the report variables (cgds, cgsl, ..., xsmll).
struct YyfxText {
    QString key, text;
};
QList<YyfxText> YyfxFigureTexts(const YyfxFigures& f);

// Day list (Q_Yyfx1): the daily figures of the range with the margin lrl, the newest day
// first by its date (a bill dated back makes its day's row later than the days after it).
QString YyfxDaySql(const StatPeriod& period, Params* params);
// Month list (Q_Yyfx2): the monthly settlement of all warehouses summed per month from
// year1-month1 to year2-month2, with the margin lrl, newest month first.
QString YyfxMonthSql(int year1, int month1, int year2, int month2, Params* params);
// "yyyy-mm" of a year and month.
QString YyfxMonthKey(int year, int month);

}  // namespace jxc
