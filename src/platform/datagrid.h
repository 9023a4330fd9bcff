#pragma once
// The list grid of every list, query and statistics window: a read-only table bound
// to a query's model, with the columns the window chooses (caption, width, kind and
// display format), a footer row of sums, counts and captions, red text for the cells
// a window picks, a filter windows set and read back as text, sorting by the column
// header and export to an Excel 97-2003 workbook.
//
// The grid reads every row of its model once when bound (a QSqlQueryModel fetches
// lazily; SQLite hands over 100,000 rows quickly) so that filter, sort, footers and
// export see all rows; the view itself is fed in chunks as it scrolls and never holds
// a widget per row. A grid set to read on demand reads only what the view shows.
//
// Its parts have their own headers, all included here: number formats and column kinds
// (datagrid_formats.h), the filter (datagrid_filter.h), the model between the query and
// the view (datagrid_proxy.h), the footer row (datagrid_footer.h) and the band row over
// groups of columns (datagrid_bands.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "datagrid_bands.h"
#include "datagrid_filter.h"
#include "datagrid_footer.h"
#include "datagrid_formats.h"
#include "datagrid_proxy.h"
#include "report.h"

class QMenu;
class QTableView;

namespace jxc {

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a model (a named query's model); the grid follows its resets, and
    // its filter stays over them. A different model starts without the filter.
    void setModel(QAbstractItemModel* model);
    // Set while the grid's window opens (its activation runs): the list opened again, by
    // a reset of its model or by binding it anew, starts without the filter that a search
    // box, a class tree or a menu entry left, so that the window shows what its activation
    // opens.
    void setOpening(bool opening);
    // For a list whose window keeps its filter over an opening (until the next search).
    void setFilterKeptOnOpening(bool kept) { filterKeptOnOpening_ = kept; }
    QAbstractItemModel* model() const;

    // Columns in display order. Without columns the grid shows every model column
    // under its field name.
    void setColumns(const QList<GridColumn>& columns);
    // Appends one column; returns its grid column.
    int addColumn(const QString& field, const QString& caption, int width = -1,
                  ColumnKind kind = ColumnKind::Text());
    int addColumn(int sourceColumn, const QString& caption, int width = -1,
                  ColumnKind kind = ColumnKind::Text());
    int columnCount() const;
    // Grid column of a field (first match), -1 when none.
    int columnOf(const QString& field) const;

    // Band captions over groups of columns, bound to the columns by field name; an empty
    // list takes the band row away. Prints of the grid carry the same bands.
    void setBands(const QList<GridBand>& bands);
    const QList<GridBand>& bands() const;
    BandBar* bandBar() const { return bands_; }

    void setFooter(int column, const FooterItem& item);
    void setFooter(const QString& field, const FooterItem& item);
    // The footer text shown under a grid column and its value (sum or count; null for
    // captions and empty cells).
    QString footerText(int column) const;
    QVariant footerValue(int column) const;

    // Cells for which the predicate holds (given the model index of the cell) are drawn
    // in cxStyleRed.
    void setRedPredicate(std::function<bool(const QModelIndex& sourceIndex)> predicate);
    // The cell of one field drawn in cxStyleRed on the model rows for which the predicate
    // holds: the field is matched by the model's column, whatever grid column shows it.
    void setRedField(const QString& field, std::function<bool(int sourceRow)> rowPredicate);

    // The filter: set from text (false and unchanged filter on a syntax error), from a
    // built filter, read back as text, cleared.
    bool setFilterText(const QString& text, QString* error = nullptr);
    void setFilter(const GridFilter& filter);
    QString filterText() const;
    const GridFilter& filter() const;
    void clearFilter();

    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);

    // For lists that can run to hundreds of thousands of rows: the rows are read as the
    // view scrolls down instead of all at once, and the footers' count and sums are worked
    // out by SQLite over the model's statement. A filter, a sort by a column, a print, an
    // export or visibleRows() reads the remaining rows first.
    void setReadOnDemand(bool on);

    // Model rows that pass the filter, in the grid's order (all of them): what a list
    // print prints.
    QList<int> visibleRows() const;
    int rowCount() const;
    // The model row of the first grid row, -1 when there is none (reads nothing more).
    int firstRow() const;
    // A value of a model row by field name (hidden fields included).
    QVariant value(int sourceRow, const QString& field) const;
    // The model row of the current grid row, -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int sourceRow);
    // Moves to the first row whose field equals the value (case ignored); false if none.
    bool locate(const QString& field, const QVariant& value);
    // Whether a row shown has exactly this value in the field; the current row stays.
    bool shows(const QString& field, const QVariant& value) const;

    // What an export writes: the caption row, the rows in the grid's order and its
    // visible columns in their on-screen order (numbers as numbers, texts as texts),
    // then the footer row when the grid has footers.
    QList<QVariantList> exportTable() const;
    // Asks for the file in a save dialog (default extension "xls") and writes it;
    // false when cancelled or when writing failed (the error box is shown then).
    bool exportToXls();
    // Writes the export to the file.
    bool exportToXls(const QString& path, QString* error = nullptr) const;

    // What a list print prints: the visible columns in their on-screen order with their
    // captions, every filtered row in the grid's order as displayed, and the columns
    // with a sum footer summed, their totals as the footer shows them.
    ReportDataset printDataset() const;
    // The same over every row the query returned, whatever the filter lets through (a print
    // bound to the query rather than to what the grid shows), its totals summed over them.
    ReportDataset queryPrintDataset() const;

    // Keeps room for at least that many rows below the caption row (and above the footer),
    // whatever the window's other controls take.
    void setMinimumRows(int rows);
    // Keeps room for every column side by side at the widths the window gave them, with a
    // vertical scroll bar beside them: the grid is never narrower than that, so its window
    // opens wide enough to show the last column whole.
    void keepAllColumnsShown();

    // The menu a right click in the grid shows.
    void setContextMenu(QMenu* menu);

    QTableView* view() const { return view_; }
    DataGridModel* gridModel() const { return model_; }

signals:
    // A double click or Enter on a row, with its model row.
    void rowActivated(int sourceRow);

private:
    void applyColumnLayout();
    ReportDataset printRows(bool everyRow) const;
    void updateFooters();

    QTableView* view_;
    DataGridModel* model_;
    FooterBar* footer_;
    BandBar* bands_;
    QList<FooterItem> footers_;  // per grid column
    bool allColumnsShown_ = false;
    bool filterKeptOnOpening_ = false;
};

}  // namespace jxc
