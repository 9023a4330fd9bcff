#pragma once
// Checks of the query plans of statements: that a statement reads the history tables
// only through their indexes (no step scans one of them whole), and that it reads given
// tables through given indexes. Test files carry no statistics (no sqlite_stat1), so the
// plans are those SQLite makes on a file never analysed.

#include <gtest/gtest.h>

#include <QMap>
#include <QMultiMap>
#include <QRegularExpression>
#include <QStringList>

#include "datamodule.h"
#include "helpers.h"

namespace jxc::test {

// Each table named is read through the index given, whatever the statistics: some step
// SEARCHes that index, no step reads the table by another of its indexes (indexes are named
// ix_<table>_<columns>), and no step scans it whole. A scan is charged to every table the
// statement gives that alias (the branches of a union may reuse one).
inline void ExpectReadBy(const QMap<QString, QString>& indexOf, const QString& sql,
                         const Params& params) {
    const QStringList plan = queryPlan(sql, params);
    ASSERT_FALSE(plan.isEmpty());
    const std::string all = plan.join('\n').toStdString();
    const QRegularExpression aliasOf(QStringLiteral("\\b(jxc_\\w+)\\s+(?:as\\s+)?(\\w+)"));
    QMultiMap<QString, QString> tables;
    for (auto it = aliasOf.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        tables.insert(m.captured(2), m.captured(1));
    }
    const QRegularExpression usesIndex(
        QStringLiteral("^SEARCH \\S+ USING (?:COVERING )?INDEX (\\S+) \\("));
    for (auto it = indexOf.cbegin(); it != indexOf.cend(); ++it) {
        const QString& table = it.key();
        const QString& index = it.value();
        bool used = false;
        for (const QString& step : plan) {
            if (step.startsWith(QLatin1String("SCAN "))) {
                const QString name = step.section(QLatin1Char(' '), 1, 1);
                EXPECT_FALSE(name == table || tables.values(name).contains(table))
                    << table.toStdString() << " scanned: " << step.toStdString() << "\n"
                    << all;
                continue;
            }
            const auto m = usesIndex.match(step);
            if (!m.hasMatch()) continue;
            const QString found = m.captured(1);
            if (found == index) {
                used = true;
            } else {
                EXPECT_FALSE(found.startsWith(QStringLiteral("ix_") + table + QLatin1Char('_')))
                    << table.toStdString() << " wants " << index.toStdString() << ": "
                    << step.toStdString() << "\n"
                    << all;
            }
        }
        EXPECT_TRUE(used) << table.toStdString() << " is not read by " << index.toStdString()
                          << "\n"
                          << all;
    }
}

inline void ExpectNoScanOf(const QStringList& history, const QString& sql, const Params& params) {
    const QStringList plan = queryPlan(sql, params);
    ASSERT_FALSE(plan.isEmpty());
    // The plan names tables by their alias: map the aliases of the statement back.
    const QRegularExpression aliasOf(QStringLiteral("\\b(jxc_\\w+)\\s+(?:as\\s+)?(\\w+)"));
    QMap<QString, QString> tables;
    for (auto it = aliasOf.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        tables.insert(m.captured(2), m.captured(1));
    }
    for (const QString& step : plan) {
        if (!step.startsWith(QLatin1String("SCAN "))) continue;
        const QString name = step.section(QLatin1Char(' '), 1, 1);
        const QString table = tables.value(name, name);
        EXPECT_FALSE(history.contains(table)) << step.toStdString() << "\n"
                                              << plan.join('\n').toStdString();
    }
}

}  // namespace jxc::test
