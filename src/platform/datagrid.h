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
// a widget per row.

#include "report.h"

#include <QAbstractProxyModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QTableView;
class QSqlRecord;

namespace jxc {

// The red-text style of highlighted cells and footer sums.
QColor cxStyleRed();

// Formats a number with a display format of the form "￥,0.00;￥-,0.00": sections for
// positive and negative (and zero) values separated by ";", "0" a required digit, "#"
// an optional one, "," anywhere in the digits asks for thousands separators, "." the
// decimal point, any other character (or text in quotes) printed as it stands. The
// negative section prints the absolute value; without one, "-" leads the positive form.
QString FormatNumber(double value, const QString& format);

// How a column shows its values.
struct ColumnKind {
    enum class Type { Text, Money, Quantity, Integer };
    Type type = Type::Text;
    int decimals = 0;  // fixed decimals of Money and Quantity
    QString format;    // optional display format (see FormatNumber); wins over decimals

    static ColumnKind Text() { return {}; }
    static ColumnKind Money(int decimals = 2, const QString& format = {}) {
        return {Type::Money, decimals, format};
    }
    static ColumnKind Quantity(int decimals = 2, const QString& format = {}) {
        return {Type::Quantity, decimals, format};
    }
    static ColumnKind Integer() { return {Type::Integer, 0, {}}; }

    bool isNumeric() const { return type != Type::Text; }
    // The text the grid shows for a value of this column; null shows as empty.
    QString display(const QVariant& value) const;
};

struct GridColumn {
    QString field;          // field name in the model (case ignored); empty: use sourceColumn
    int sourceColumn = -1;  // model column when no field name is given
    QString caption;
    int width = -1;  // pixels; -1 leaves the view's default
    ColumnKind kind;
};

// What the footer shows under a column.
struct FooterItem {
    enum class Kind { None, Sum, Count, Caption };
    Kind kind = Kind::None;
    QString text;  // Caption: the text; Count: a text put before the count
    bool red = false;

    // Sum of the column over the filtered rows, in the column's format, red by default.
    static FooterItem Sum(bool red = true) { return {Kind::Sum, {}, red}; }
    // Number of filtered rows, after an optional leading text ("合计：").
    static FooterItem Count(const QString& prefix = {}) { return {Kind::Count, prefix, false}; }
    static FooterItem Caption(const QString& text) { return {Kind::Caption, text, false}; }
};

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

// The grid's model between the query's model and the view: the window's columns,
// the filtered and sorted rows, display texts and red cells; it hands the view its
// rows in chunks.
class DataGridModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    void setFilter(const GridFilter& filter);
    const GridFilter& filter() const { return filter_; }
    void setRedPredicate(std::function<bool(const QModelIndex&)> predicate);

    // Model column of a grid column (-1 when its field is not in the model) and of a field.
    int sourceColumnOf(int column) const;
    int sourceColumnOfField(const QString& field) const;
    // Model rows that pass the filter, in the grid's order: all of them, not only the
    // chunk handed to the view.
    const QList<int>& allRows() const { return rows_; }
    // Makes sure the view has been handed at least the first n rows.
    void exposeRows(int n);
    int chunkSize() const { return chunk_; }
    void setChunkSize(int n) { chunk_ = qMax(1, n); }
    // Sum of a model column over the filtered rows in ten-thousandths (amounts carry at
    // most 4 decimals), so that the total is exact to the cent.
    qint64 sumUnits(int sourceColumn) const;
    // A model cell as read when the rows were loaded (kept up to date on changes).
    QVariant cell(int sourceRow, int sourceColumn) const {
        if (sourceRow < 0 || sourceColumn < 0 || sourceColumn >= cacheColumns_ ||
            sourceRow >= cacheRows_)
            return {};
        return cells_[qsizetype(sourceRow) * cacheColumns_ + sourceColumn];
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

signals:
    // The filtered rows changed (filter, new data): footers must be recomputed.
    void rowsRebuilt();

private:
    void rebuild();             // reads all rows of the source, then refilter
    void refilter();            // filter + sort + reset
    void applyFilterAndSort();  // fills rows_
    void resolveColumns();
    void loadCells();  // copies every model cell into cells_
    void onSourceReset();
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QPointer<QAbstractItemModel> source_;
    QList<GridColumn> columns_;
    QList<int> sourceCols_;  // model column per grid column
    QList<int> rows_;        // filtered, sorted model rows
    QList<QVariant> cells_;  // every model cell, row by row: one read per cell
    int cacheRows_ = 0;
    int cacheColumns_ = 0;
    QList<int> sourceToRow_;  // model row -> grid row, -1 when filtered out
    int exposed_ = 0;         // rows handed to the view
    int chunk_ = 256;
    GridFilter filter_;
    std::function<bool(const QModelIndex&)> redPredicate_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool fetching_ = false;
    QList<QMetaObject::Connection> sourceConnections_;
};

class FooterBar;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a model (a named query's model); the grid follows its resets.
    void setModel(QAbstractItemModel* model);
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

    void setFooter(int column, const FooterItem& item);
    void setFooter(const QString& field, const FooterItem& item);
    // The footer text shown under a grid column and its value (sum or count; null for
    // captions and empty cells).
    QString footerText(int column) const;
    QVariant footerValue(int column) const;

    // Cells for which the predicate holds (given the model index of the cell) are drawn
    // in cxStyleRed.
    void setRedPredicate(std::function<bool(const QModelIndex& sourceIndex)> predicate);

    // The filter: set from text (false and unchanged filter on a syntax error), from a
    // built filter, read back as text, cleared.
    bool setFilterText(const QString& text, QString* error = nullptr);
    void setFilter(const GridFilter& filter);
    QString filterText() const;
    const GridFilter& filter() const;
    void clearFilter();

    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);

    // Model rows that pass the filter, in the grid's order (all of them): what a list
    // print prints.
    QList<int> visibleRows() const;
    int rowCount() const;
    // A value of a model row by field name (hidden fields included).
    QVariant value(int sourceRow, const QString& field) const;
    // The model row of the current grid row, -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int sourceRow);
    // Moves to the first row whose field equals the value (case ignored); false if none.
    bool locate(const QString& field, const QVariant& value);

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
    // with a sum footer as the sums of the print.
    ReportDataset printDataset() const;

    // The menu a right click in the grid shows.
    void setContextMenu(QMenu* menu);

    QTableView* view() const { return view_; }
    DataGridModel* gridModel() const { return model_; }

signals:
    // A double click or Enter on a row, with its model row.
    void rowActivated(int sourceRow);

private:
    void applyColumnLayout();
    void updateFooters();

    QTableView* view_;
    DataGridModel* model_;
    FooterBar* footer_;
    QList<FooterItem> footers_;  // per grid column
    QStringList footerTexts_;
    QList<QVariant> footerValues_;
};

}  // namespace jxc
