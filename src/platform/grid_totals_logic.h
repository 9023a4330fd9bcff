#pragma once
// The count and sums of a select's rows worked out by SQLite, for a grid that shows its
// rows as they are read and must still give its footers over all of them.

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace jxc {

struct GridTotals {
    bool ok = false;  // false: the statement could not be wrapped or run
    qint64 rows = 0;
    // Per field asked for: the sum of its values, each rounded to ten-thousandths, in
    // ten-thousandths (amounts carry at most 4 decimals, so the total is exact to the cent).
    QList<qint64> units;
    QString error;
};

// The statement that counts and sums the rows of a select:
//   select count(*), sum(cast(round("f"*10000) as integer)), ... from (<select>)
// Fields are quoted, so any result column name can be summed.
QString GridTotalsSql(const QString& select, const QStringList& fields);

// A query's model may carry, under these dynamic properties, a select of the same rows as
// its statement that SQLite counts and sums faster (a QString and a QVariantList of its
// values) and the statement it stands for: the grid counts and sums that one instead while
// the model runs that statement. Its result must name every field the grid sums as the
// statement does.
inline constexpr char kGridCountSelectProperty[] = "jxc_count_select";
inline constexpr char kGridCountParamsProperty[] = "jxc_count_params";
inline constexpr char kGridCountForProperty[] = "jxc_count_for";

// Runs the totals of the query's statement, with its bound values, on the connection the
// query runs on; of countSelect with countParams instead when one is given. The query is
// only read from; its rows and position stay as they are.
GridTotals ComputeGridTotals(const QSqlQuery& query, const QStringList& fields,
                             const QString& countSelect = {},
                             const QVariantList& countParams = {});

}  // namespace jxc
