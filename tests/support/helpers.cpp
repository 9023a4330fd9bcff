/*
 * Reads the open account set back as plain text, so that tests can compare rows, whole tables or
 * query plans as string lists. Each reader steps through the query OpenSelect hands out by
 * reference and finishes it before returning; dumpDatabase builds on dumpTable.
 */
#include "helpers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace jxc::test {

QStringList rowOf(const QString& sql, const Params& params) {
    QSqlQuery& q = OpenSelect(sql, params);
    QStringList cells;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i) cells << ValueText(q.value(i));
    // Only the first row is stepped to, so the statement may still be under way until this ends
    // it.
    q.finish();
    return cells;
}

QStringList rowsOf(const QString& sql, const Params& params, const QStringList& fields) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) {
        QStringList cells;
        for (const QString& f : fields) {
            // Looked up by name: a field the statement does not return gives an invalid value,
            // hence an empty cell.
            const QVariant v = q.record().value(f);
            const bool number = v.typeId() == QMetaType::Double ||
                                v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            cells << (number ? MoneyText(v.toDouble()) : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    q.finish();
    return out;
}

QStringList queryPlan(const QString& sql, const Params& params) {
    QStringList out;
    QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, params);
    while (q.next()) out << q.value(3).toString();
    // Column 3 of SQLite's plan rows is the detail text.
    q.finish();
    return out;
}

QStringList dumpTable(const QString& table, const QStringList& skip) {
    QSqlQuery& q = OpenSelect(QStringLiteral("select * from ") + table);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (!skip.contains(r.fieldName(i)))
                cells << r.fieldName(i) + QStringLiteral("=") + ValueText(q.value(i));
        rows << cells.join(QLatin1Char('|'));
    }
    q.finish();
    // The select has no order, so sorting makes dumps comparable whatever order the rows come in.
    rows.sort();
    return rows;
}

QMap<QString, QStringList> dumpDatabase() {
    QStringList tables;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select name from sqlite_master where type='table' and name not like 'sqlite_%'"));
    while (q.next()) tables << q.value(0).toString();
    // The names are all gathered first, so this query is finished before dumpTable opens its own.
    q.finish();
    QMap<QString, QStringList> all;
    for (const QString& t : tables) all.insert(t, dumpTable(t));
    return all;
}

}  // namespace jxc::test
