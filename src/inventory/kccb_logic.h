#pragma once
// The monthly stock cost report without widgets: the settlement rows of jxc_kcjs for a
// range of months, for one warehouse or summed per month over all warehouses, newest month
// first. Reads only.

#include <QString>

#include "datamodule.h"

namespace jxc {

// "yyyy-MM" of a year and a month text: "1" and "01" give the same month.
QString KccbMonth(int year, const QString& monthText);

struct KccbRange {
    QString from, to;  // "yyyy-MM", both included; compared as text
    QString ckSn;      // "-1" or empty: all warehouses summed per month
    QString ckName;    // the warehouse's name shown in the rows of one warehouse
};

// Columns js_rq, ckname (the warehouse's name, or "所有仓库"), sl, zje, xssl, xsje, cgsl,
// cgje, xslr, xscb; stock cost, sales amount, purchase amount and profit rounded to two
// decimals. A month without rows does not appear; a range whose first month lies after
// its last gives none.
QString KccbSql(const KccbRange& range, Params* params);

// The print's month variable: "2026年 03月".
QString KccbPrintMonth(int year, const QString& monthText);

}  // namespace jxc
