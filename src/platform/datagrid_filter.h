#pragma once
// The row filter of the list grid, in the dataset-filter language windows and prints
// share.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

class QSqlRecord;

namespace jxc {

// A row filter in the dataset-filter language windows and prints share:
//   condition := field op value      op: LIKE, NOT LIKE, =, <>, <, <=, >, >=
//   value     := 'text' (a quote doubled inside) | number
//   expr      := condition | (expr) | NOT expr | expr AND expr | expr OR expr
// AND binds before OR; keywords and field names ignore case. LIKE matches the whole
// value with "%" for any run and "_" for one character, ignoring case. "=", "<>" and
// the orderings compare numerically when both sides are numbers, otherwise as text
// ignoring case. A null value counts as empty text. The empty filter accepts every row.
class GridFilter {
public:
    GridFilter();
    ~GridFilter();
    GridFilter(const GridFilter&);
    GridFilter& operator=(const GridFilter&);

    // Parses a filter text; an invalid text gives false, the reason in error and an
    // empty filter.
    static bool parse(const QString& text, GridFilter* out, QString* error = nullptr);
    // field LIKE '%text%' for each field, joined by OR: the windows' quick search.
    static GridFilter anyContains(const QStringList& fields, const QString& text);
    // field LIKE '%text%' for each pair, joined by AND: the windows' field search.
    static GridFilter allContain(const QList<std::pair<QString, QString>>& fieldTexts);

    bool isEmpty() const;
    // The filter as text, in the language above; parse(text()) gives the same filter.
    QString text() const;
    // Fields the filter reads.
    QStringList fields() const;
    // Whether a row passes; value gives a field's value by name.
    bool accepts(const std::function<QVariant(const QString& field)>& value) const;
    bool accepts(const QSqlRecord& record) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace jxc
