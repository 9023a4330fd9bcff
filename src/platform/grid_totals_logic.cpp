#include "grid_totals_logic.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace jxc {

namespace {

QString quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A statement handed to a grid may end in a semicolon and spaces: cut them, so that it can
// stand inside parentheses.
QString bareStatement(QString sql) {
    for (;;) {
        const QString t = sql.trimmed();
        if (!t.endsWith(QLatin1Char(';'))) return t;
        sql = t.left(t.size() - 1);
    }
}

// The connection whose driver runs the query: the only way from a query to its database.
QSqlDatabase databaseOf(const QSqlQuery& query) {
    const QSqlDriver* driver = query.driver();
    if (!driver) return {};
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == driver) return db;
    }
    return {};
}

// The statement without its closing "order by" (outside parentheses, quotes and comments):
// counts and sums do not depend on the order, and a subquery that keeps its order cannot be
// merged into the count, so SQLite would sort every row first. A statement that limits its
// rows after the order keeps it.
QString withoutFinalOrder(const QString& sql) {
    int depth = 0;
    qsizetype orderAt = -1;
    const qsizetype n = sql.size();
    auto wordAt = [&](qsizetype i, QLatin1StringView w) {
        if (i + w.size() > n || QStringView(sql).mid(i, w.size()).compare(w, Qt::CaseInsensitive))
            return false;
        const auto boundary = [&](qsizetype k) {
            return k < 0 || k >= n || !(sql[k].isLetterOrNumber() || sql[k] == QLatin1Char('_'));
        };
        return boundary(i - 1) && boundary(i + w.size());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && sql[i] != close; ++i) {
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) return sql;
            i = end + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && wordAt(i, QLatin1StringView("order"))) {
            orderAt = i;
        } else if (depth == 0 && orderAt >= 0 &&
                   (wordAt(i, QLatin1StringView("limit")) ||
                    wordAt(i, QLatin1StringView("union")) ||
                    wordAt(i, QLatin1StringView("select")))) {
            // An order followed by a limit or by more statement text is not the closing one.
            orderAt = -1;
        }
    }
    if (orderAt < 0) return sql;
    return sql.left(orderAt);
}

}  // namespace

QString GridTotalsSql(const QString& select, const QStringList& fields) {
    QString sql = QStringLiteral("select count(*)");
    for (const QString& f : fields)
        sql += QStringLiteral(", sum(cast(round(t.%1*10000) as integer))").arg(quoted(f));
    // A comment closing the inner statement would swallow the parenthesis: a new line ends it.
    return sql + QStringLiteral(" from (") + withoutFinalOrder(bareStatement(select)) +
           QStringLiteral("\n) as t");
}

GridTotals ComputeGridTotals(const QSqlQuery& query, const QStringList& fields,
                             const QString& countSelect, const QVariantList& countParams) {
    GridTotals out;
    const bool own = countSelect.trimmed().isEmpty();
    const QString select = own ? query.lastQuery() : countSelect;
    QSqlDatabase db = databaseOf(query);
    if (select.trimmed().isEmpty() || !db.isOpen()) {
        out.error = QStringLiteral("no statement or connection");
        return out;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(GridTotalsSql(select, fields))) {
        out.error = q.lastError().text();
        return out;
    }
    const QVariantList values = own ? query.boundValues() : countParams;
    for (qsizetype i = 0; i < values.size(); ++i) q.bindValue(int(i), values.at(i));
    if (!q.exec() || !q.next()) {
        out.error = q.lastError().text();
        return out;
    }
    out.rows = q.value(0).toLongLong();
    for (int i = 0; i < fields.size(); ++i) out.units << q.value(i + 1).toLongLong();
    q.finish();
    out.ok = true;
    return out;
}

}  // namespace jxc
