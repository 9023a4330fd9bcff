#pragma once
// The list grid's columns and its model between a query's model and the view.

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "datagrid_filter.h"
#include "datagrid_formats.h"

namespace jxc {

struct GridColumn {
    QString field;          // field name in the model (case ignored); empty: use sourceColumn
    int sourceColumn = -1;  // model column when no field name is given
    QString caption;
    int width = -1;  // pixels; -1 leaves the view's default
    ColumnKind kind;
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
    // While on, the rows read again (the source reset) or a source bound start without
    // the filter; a different source always does.
    void setOpening(bool opening) { opening_ = opening; }
    void setRedPredicate(std::function<bool(const QModelIndex&)> predicate);

    // Model column of a grid column (-1 when its field is not in the model) and of a field.
    int sourceColumnOf(int column) const;
    int sourceColumnOfField(const QString& field) const;
    // Model rows that pass the filter, in the grid's order: all of them, not only the
    // chunk handed to the view.
    const QList<int>& allRows() const { return rows_; }
    // The model rows read that pass the filter given (every one for an empty filter), in the
    // grid's order.
    QList<int> orderedRows(const GridFilter& filter) const;
    // Makes sure the view has been handed at least the first n rows.
    void exposeRows(int n);
    int chunkSize() const { return chunk_; }
    void setChunkSize(int n) { chunk_ = qMax(1, n); }
    // Sum of a model column over the filtered rows in ten-thousandths (amounts carry at
    // most 4 decimals), so that the total is exact to the cent.
    qint64 sumUnits(int sourceColumn) const;
    // The same over the model rows given (rows read already).
    qint64 sumUnits(int sourceColumn, const QList<int>& rows) const;
    // Number of rows that pass the filter, read or not.
    int totalRows() const;

    // Reading on demand: the rows are read from the query as the view scrolls, not all at
    // once; the count and the sums of the footers come from SQL over the query's statement.
    // A filter, a sort, a print or an export reads the rest first (complete()).
    void setReadOnDemand(bool on);
    bool readOnDemand() const { return readOnDemand_; }
    // True once every row of the query has been read.
    bool isComplete() const { return complete_; }
    // Reads the rows not read yet (a wait cursor meanwhile).
    void complete();
    // Reads at least n more rows when some are left; false when none were.
    bool readMore(int n);
    // The model columns whose sums the footers show: summed in SQL while rows are unread.
    void setSummedColumns(const QList<int>& sourceColumns);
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
    void loadCells();            // copies every model cell into cells_
    void appendCells();          // copies the cells of the rows read since
    bool fetchSource(int upTo);  // reads the query up to upTo rows (-1: all)
    void computeTotals() const;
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
    bool opening_ = false;
    bool readOnDemand_ = false;
    bool complete_ = true;
    QList<int> summed_;
    // SQL totals of an incomplete read, worked out once per reading.
    mutable bool totalsValid_ = false;
    mutable bool totalsOk_ = false;
    mutable qint64 totalRows_ = 0;
    mutable QHash<int, qint64> totalUnits_;
    QList<QMetaObject::Connection> sourceConnections_;
};

}  // namespace jxc
