/*
 * Looks one name up by key, joining the lookup's table and column names into the SQL text and
 * binding only the key as a value.
 */
#include "taken_key_logic.h"

#include <QSqlQuery>

namespace jxc {

QString KeyedName(const NameLookup& lookup, const QString& key) {
    if (key.isEmpty()) return {};
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select ") + lookup.nameColumn + QStringLiteral(" from ") + lookup.table +
            QStringLiteral(" where ") + lookup.keyColumn + QStringLiteral("=? limit 1"),
        {key});
    const QString name = q.next() ? ValueText(q.value(0)) : QString();
    q.finish();
    return name;
}

}  // namespace jxc
