#pragma once
// The check that a statement reads the history tables only through their indexes: no
// step of its query plan scans one of them whole.

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include "datamodule.h"
#include "helpers.h"

namespace jxc::test {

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
