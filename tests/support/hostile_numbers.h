#pragma once
// Numbers from outside that once spoiled the books, as one table every entry point is
// run through, and a check that the account set holds no infinite amount and no NULL
// where an entry point writes one.

#include <gtest/gtest.h>

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>

#include "datamodule.h"

namespace jxc::test {

// One hostile number: its text as typed or read from a cell, the double a logic routine
// gets for it (NaN for a text that is no number), and whether the rule takes it as an
// amount (|x| <= 10^11) and as a quantity (|x| <= 10^9), then stored as `stored`.
// moneyOnly: readable only where the currency sign and separators are allowed.
struct HostileNumber {
    const char* label;
    QString text;
    double value;
    bool amountOk;
    bool quantityOk;
    double stored = 0;
    bool moneyOnly = false;
};

inline const QList<HostileNumber>& HostileNumbers() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    static const QList<HostileNumber> cases = {
        {"NaN", QStringLiteral("nan"), nan, false, false},
        {"NaN upper case", QStringLiteral("NaN"), nan, false, false},
        {"+inf", QStringLiteral("inf"), inf, false, false},
        {"-inf", QStringLiteral("-inf"), -inf, false, false},
        {"Infinity", QStringLiteral("Infinity"), nan, false, false},
        {"+INF", QStringLiteral("+INF"), inf, false, false},
        {"1e308", QStringLiteral("1e308"), 1e308, false, false},
        {"-1e308", QStringLiteral("-1e308"), -1e308, false, false},
        {"1e305", QStringLiteral("1e305"), 1e305, false, false},
        {"1e309 overflows", QStringLiteral("1e309"), inf, false, false},
        {"abc95", QStringLiteral("abc95"), nan, false, false},
        {"amount at the bound", QStringLiteral("100000000000"), 1e11, true, false, 1e11},
        {"negative amount at the bound", QStringLiteral("-100000000000"), -1e11, true, false,
         -1e11},
        {"amount just beyond", QStringLiteral("100000000000.0001"), 100000000000.0001, false,
         false},
        {"quantity at the bound", QStringLiteral("1000000000"), 1e9, true, true, 1e9},
        {"quantity just beyond", QStringLiteral("1000000000.0001"), 1000000000.0001, true, false,
         1000000000.0001},
        {"-0", QStringLiteral("-0"), -0.0, true, true, 0},
        {"currency and separators", QStringLiteral("￥1,234.50"), 1234.5, true, true, 1234.5, true},
        {"plain", QStringLiteral("12.5"), 12.5, true, true, 12.5},
    };
    return cases;
}

// Whether an entry point of that kind takes the case: quantity or amount limit, and a
// text only readable with the currency sign refused where that is not allowed.
inline bool HostileAccepted(const HostileNumber& c, bool quantity, bool money = true) {
    if (c.moneyOnly && !money) return false;
    return quantity ? c.quantityOk : c.amountOk;
}

// The number in the first cell of a statement as stored (NaN when there is no row).
inline double StoredNumber(const QString& sql, const Params& params = {}) {
    QSqlQuery& q = OpenSelect(sql, params);
    const double v = q.next() ? q.value(0).toDouble() : std::numeric_limits<double>::quiet_NaN();
    q.finish();
    return v;
}

// No REAL column of any jxc_ table holds an infinity (SQLite stores a NaN as NULL, which
// AmountsPresent finds where a value must be).
inline ::testing::AssertionResult NoInfiniteAmount() {
    QStringList tables;
    {
        QSqlQuery& q = OpenSelect(QStringLiteral(
            "select name from sqlite_master where type='table' and name like 'jxc%'"));
        while (q.next()) tables << q.value(0).toString();
        q.finish();
    }
    QStringList found;
    for (const QString& table : tables) {
        QStringList columns;
        {
            QSqlQuery& q = OpenSelect(
                QStringLiteral("select name from pragma_table_info(?) where type='REAL'"), {table});
            while (q.next()) columns << q.value(0).toString();
            q.finish();
        }
        for (const QString& column : columns) {
            const int n = GetFirstValue(QStringLiteral("select count(*) from ") + table +
                                        QStringLiteral(" where abs(") + column +
                                        QStringLiteral(") > 1.7976931348623157e308"))
                              .toInt();
            if (n > 0) found << table + QLatin1Char('.') + column;
        }
    }
    if (found.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "infinite amounts in " << found.join(", ").toStdString();
}

// The columns of the chosen rows hold a finite number each: no NULL (a NaN stored), no
// infinity.
inline ::testing::AssertionResult AmountsPresent(const QString& table, const QStringList& columns,
                                                 const QString& where = QString(),
                                                 const Params& params = {}) {
    QString sql = QStringLiteral("select ") + columns.join(QLatin1Char(',')) +
                  QStringLiteral(" from ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    QStringList bad;
    QSqlQuery& q = OpenSelect(sql, params);
    int row = 0;
    while (q.next()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull() || !std::isfinite(v.toDouble()))
                bad << QStringLiteral("row %1 %2=%3").arg(row).arg(columns.at(i), v.toString());
        }
        ++row;
    }
    q.finish();
    if (bad.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << table.toStdString() << ": " << bad.join("; ").toStdString();
}

}  // namespace jxc::test
