#pragma once
// The rows a named query of the data module holds, as text, for tests that look at what a
// window's grid is bound to.

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "datamodule.h"

namespace jxc::test {

// Every row of the named query as it holds them now, the given fields of each joined by
// "|", numbers as MoneyText.
inline QStringList namedQueryRows(const QString& name, const QStringList& fields) {
    QSqlQueryModel* m = F_DataModule->NamedQuery(name);
    while (m->canFetchMore()) m->fetchMore();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields) {
            const QVariant v = m->record(r).value(f);
            cells << (v.typeId() == QMetaType::Double ? MoneyText(v.toDouble()) : v.toString());
        }
        out << cells.join('|');
    }
    return out;
}

}  // namespace jxc::test
