#pragma once
// The grids and list prints the bill queries share: grids on the data module's named
// queries, their columns, and a grid's list previewed with its title and period.

#include <QDate>
#include <QString>
#include <initializer_list>

#include "report.h"

class QSqlQueryModel;

namespace jxc {

class DataGrid;

QSqlQueryModel* QueryModel(const char* queryName);
// A grid on a named query; a model left from an earlier account set is not read while
// binding.
DataGrid* NamedQueryGrid(const char* name, const char* queryName);

struct QueryColumn {
    const char* field;
    const char* caption;
    int width;
    enum { Text, Money, Quantity } kind;
};
void AddQueryColumns(DataGrid* grid, std::initializer_list<QueryColumn> columns);
// The footer of a list: a count under the first column with its caption ("单据合计："),
// and the sums of the fields named.
void AddSumFooters(DataGrid* grid, const char* countCaption,
                   std::initializer_list<const char*> sums);
// The goods summary's columns: goods code and name, unit, quantity sl, amount zje,
// stock, model, colour, maker and note.
void AddGoodsSummaryColumns(DataGrid* grid);

// The list report of a grid: its rows, the title and the period as variables.
Report PeriodListReport(const char* title, const QDate& from, const QDate& to,
                        const DataGrid* grid);

}  // namespace jxc
