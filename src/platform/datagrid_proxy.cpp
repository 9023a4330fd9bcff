/*
 * Puts a filtered, sorted and gradually revealed view over a source model, working from its own
 * copy of the source's cells. A rebuild fetches source rows, copies them to cells_, resolves grid
 * columns to source columns, then computes rows_ (grid row to source row) and its inverse
 * sourceToRow_. Views see just the first exposed_ of those rows and get more through fetchMore.
 * When read on demand, the source may be only partly fetched; counts and sums then come from SQL,
 * and filtering by a non-empty filter or sorting by a column first reads the rest.
 */
#include "datagrid_proxy.h"

#include <QBrush>
#include <QHash>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "grid_totals_logic.h"
#include "waitcursor_logic.h"

namespace jxc {

DataGridModel::DataGridModel(QObject* parent) : QAbstractProxyModel(parent) {}

void DataGridModel::setSourceModel(QAbstractItemModel* source) {
    // Drops the handlers on the previous source, which could otherwise still trigger rebuilds
    // here.
    for (const auto& c : sourceConnections_) disconnect(c);
    sourceConnections_.clear();
    beginResetModel();
    // The base class would forward the source's signals we handle ourselves; keep it
    // informed for sourceModel() only.
    QAbstractProxyModel::setSourceModel(source);
    // A filter set on other rows does not carry over to a new binding.
    if (source != source_ || opening_) filter_ = GridFilter();
    source_ = source;
    if (source) {
        // fetchSource makes the source announce inserted rows; without the fetching_ test each
        // batch would start a rebuild inside the running one.
        auto full = [this] {
            if (!fetching_) rebuild();
        };
        auto reset = [this] {
            if (fetching_) return;
            if (opening_) filter_ = GridFilter();
            rebuild();
        };
        sourceConnections_ << connect(source, &QAbstractItemModel::modelReset, this, reset)
                           << connect(source, &QAbstractItemModel::layoutChanged, this, full)
                           << connect(source, &QAbstractItemModel::rowsInserted, this, full)
                           << connect(source, &QAbstractItemModel::rowsRemoved, this, full)
                           << connect(source, &QAbstractItemModel::columnsInserted, this, full)
                           << connect(source, &QAbstractItemModel::columnsRemoved, this, full)
                           << connect(source, &QAbstractItemModel::dataChanged, this,
                                      &DataGridModel::onSourceDataChanged);
    }
    endResetModel();
    // Rebuild opens a model reset of its own, so it has to follow the end of this one.
    rebuild();
}

// Grid columns do not affect the cached cells, so nothing is fetched again; only the column
// mapping, the order and the exposed count are redone.
void DataGridModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    resolveColumns();
    if (sortColumn_ >= columnCount()) sortColumn_ = -1;
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

void DataGridModel::setFilter(const GridFilter& filter) {
    // A filter is tested against cached cells only, so rows not yet read would be missed. An empty
    // filter needs no such read.
    if (!filter.isEmpty()) complete();
    filter_ = filter;
    refilter();
}

// The predicate is called with source indexes, not grid indexes. Only the foreground role is
// announced, since values and order are unaffected.
void DataGridModel::setRedPredicate(std::function<bool(const QModelIndex&)> predicate) {
    redPredicate_ = std::move(predicate);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int DataGridModel::sourceColumnOf(int column) const {
    return sourceCols_.value(column, -1);
}

// An SQL source is searched by the field names of its record, so header captions do not matter
// there; another model is searched by its header text, and the first match wins. Returns -1 when
// nothing matches.
int DataGridModel::sourceColumnOfField(const QString& field) const {
    if (!source_ || field.isEmpty()) return -1;
    if (auto* sql = qobject_cast<QSqlQueryModel*>(source_.data())) {
        const QSqlRecord rec = sql->record();
        const int i = rec.indexOf(field);
        if (i >= 0) return i;
        for (int c = 0; c < rec.count(); ++c)
            if (rec.fieldName(c).compare(field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    const int n = source_->columnCount();
    for (int c = 0; c < n; ++c)
        if (source_->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                .toString()
                .compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGridModel::resolveColumns() {
    sourceCols_.clear();
    // Without column definitions the grid shows the source columns one to one.
    if (columns_.isEmpty()) {
        const int n = source_ ? source_->columnCount() : 0;
        for (int c = 0; c < n; ++c) sourceCols_ << c;
        return;
    }
    const int n = source_ ? source_->columnCount() : 0;
    for (const GridColumn& col : columns_) {
        // A field name takes precedence over a fixed source column. An unresolved column keeps its
        // place as -1, for example 0, -1, 2, so that sourceCols_ stays in step with columns_.
        int c = col.field.isEmpty() ? col.sourceColumn : sourceColumnOfField(col.field);
        sourceCols_ << ((c >= 0 && c < n) ? c : -1);
    }
}

// The order of steps matters: the cells are copied after fetching, and filter and sort need both
// the copied cells and the resolved columns. All of it lies inside one reset, so views never see a
// half-built state.
void DataGridModel::rebuild() {
    const WaitCursor wait;
    beginResetModel();
    totalsValid_ = false;
    if (source_) {
        // Read every row once (filter, sort, footers and export need them all), or, read on
        // demand, the first chunk with the count and sums from SQL.
        const bool onDemand = readOnDemand_ && filter_.isEmpty() && sortColumn_ < 0;
        fetchSource(onDemand ? chunk_ : -1);
        if (!complete_) {
            computeTotals();
            // If SQL cannot supply the totals, the footers need the rows themselves, so the rest
            // is read at once.
            if (!totalsOk_) fetchSource(-1);
        }
    } else {
        complete_ = true;
    }
    loadCells();
    resolveColumns();
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

// Fetches until the source holds at least upTo rows, or all of them when upTo is negative. The
// source decides the size of its batches, so it may end up with more than asked. Returns whether
// any rows arrived.
bool DataGridModel::fetchSource(int upTo) {
    if (!source_) return false;
    fetching_ = true;
    const int start = source_->rowCount();
    bool stalled = false;
    while (source_->canFetchMore({}) && (upTo < 0 || source_->rowCount() < upTo)) {
        const int before = source_->rowCount();
        source_->fetchMore({});
        // Stop when a fetch brings nothing (a query whose connection has gone keeps
        // saying it can fetch more).
        if (source_->rowCount() == before) {
            stalled = true;
            break;
        }
    }
    fetching_ = false;
    // A stalled source counts as complete; otherwise canFetchMore would go on promising rows that
    // never come.
    complete_ = stalled || !source_->canFetchMore({});
    return source_->rowCount() > start;
}

void DataGridModel::setReadOnDemand(bool on) {
    if (readOnDemand_ == on) return;
    readOnDemand_ = on;
    if (source_) rebuild();
}

// Reads about n rows beyond those cached, or all when n is negative: with 300 cached and n 100 it
// fetches until the source has 400 or more. The new rows join rows_ but stay unannounced until
// exposeRows.
bool DataGridModel::readMore(int n) {
    if (complete_ || !source_) return false;
    const int before = cacheRows_;
    fetchSource(n < 0 ? -1 : before + n);
    appendCells();
    // Read on demand, the grid has neither filter nor sort: its rows are the query's.
    for (int r = before; r < cacheRows_; ++r) {
        // Takes the size of rows_ before the append, which is the grid row this source row is
        // about to get.
        sourceToRow_ << int(rows_.size());
        rows_ << r;
    }
    return cacheRows_ > before;
}

// Views notice nothing of this: exposed_ does not change, and the rows read here are still
// revealed chunk by chunk.
void DataGridModel::complete() {
    if (complete_ || !source_) return;
    const WaitCursor wait;
    readMore(-1);
}

void DataGridModel::setSummedColumns(const QList<int>& sourceColumns) {
    if (summed_ == sourceColumns) return;
    summed_ = sourceColumns;
    totalsValid_ = false;
}

// totalsValid_ records that an attempt was made, totalsOk_ that it succeeded. Valid is set before
// any early return, so a statement that cannot be totalled is not tried again on each request.
void DataGridModel::computeTotals() const {
    const WaitCursor wait;
    totalsValid_ = true;
    totalsOk_ = false;
    totalUnits_.clear();
    auto* sql = qobject_cast<QSqlQueryModel*>(source_.data());
    if (!sql) return;
    const QSqlRecord rec = sql->record();
    QStringList fields;
    for (int c : summed_) {
        const QString name = rec.fieldName(c);
        // A field shown twice under one name cannot be told apart outside the statement.
        if (name.isEmpty() || rec.indexOf(name) != c) return;
        fields << name;
    }
    const QSqlQuery query = sql->query();
    // A faster select of the same rows, when it was given for the statement the model runs.
    const bool counted = sql->property(kGridCountForProperty).toString() == query.lastQuery();
    const GridTotals t = ComputeGridTotals(
        query, fields, counted ? sql->property(kGridCountSelectProperty).toString() : QString(),
        counted ? sql->property(kGridCountParamsProperty).toList() : QVariantList());
    if (!t.ok) return;
    totalsOk_ = true;
    totalRows_ = t.rows;
    // The units come back in the order of summed_ and are stored by source column.
    for (int i = 0; i < summed_.size(); ++i) totalUnits_.insert(summed_[i], t.units.value(i));
}

// While rows are still unread the count comes from SQL, so it can exceed the number of rows in
// memory. If SQL fails, the remaining rows are read and counted; the const_cast is for that read,
// which leaves the exposed rows as they are.
int DataGridModel::totalRows() const {
    if (!complete_) {
        if (!totalsValid_) computeTotals();
        if (totalsOk_) return int(totalRows_);
        const_cast<DataGridModel*>(this)->complete();
    }
    return int(rows_.size());
}

void DataGridModel::loadCells() {
    cells_.clear();
    cacheRows_ = 0;
    // The column count is fixed here for the whole cache, because it is the stride by which cells
    // are found; a changed column count needs a full reload.
    cacheColumns_ = source_ ? source_->columnCount() : 0;
    appendCells();
}

// Cells lie row after row in one flat list: with 5 columns, row 2 column 3 is at 2 * 5 + 3 = 13.
// Only rows from cacheRows_ on are copied, so repeated calls extend the cache without duplicates.
void DataGridModel::appendCells() {
    const int from = cacheRows_;
    const int to = source_ ? source_->rowCount() : 0;
    if (to <= from) return;
    if (cacheColumns_ == 0) {
        cacheRows_ = to;
        return;
    }
    // One allocation for a whole read; rows read on demand let the list grow by itself.
    if (from == 0) cells_.reserve(qsizetype(to) * cacheColumns_);
    if (auto* sql = qobject_cast<QSqlQueryModel*>(source_.data())) {
        // Straight from the query's cached rows: the model's per-cell path costs far more.
        QSqlQuery q = sql->query();
        for (int r = from; r < to; ++r) {
            // A row that cannot be reached still adds a null per column; skipping it would shift
            // the cells of every later row.
            const bool ok = q.seek(r);
            for (int c = 0; c < cacheColumns_; ++c) cells_ << (ok ? q.value(c) : QVariant());
        }
    } else {
        // The edit role is asked for so that the cache holds raw values, fit for comparing and
        // adding, and formatting is left to data().
        for (int r = from; r < to; ++r)
            for (int c = 0; c < cacheColumns_; ++c)
                cells_ << source_->data(source_->index(r, c), Qt::EditRole);
    }
    cacheRows_ = to;
}

// Works from the cached cells alone; the source is not read again.
void DataGridModel::refilter() {
    beginResetModel();
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

void DataGridModel::applyFilterAndSort() {
    rows_.clear();
    sourceToRow_.clear();
    if (!source_) return;
    rows_ = orderedRows(filter_);
    // Builds the inverse of rows_, with -1 for rows the filter dropped: five cached rows and rows_
    // of 4, 1 give -1, 1, -1, -1, 0.
    sourceToRow_.fill(-1, cacheRows_);
    for (int i = 0; i < rows_.size(); ++i) sourceToRow_[rows_[i]] = i;
}

// Gives the source rows that pass the filter, in the current sort order, without touching the
// model. The filter is a parameter, so the order can be worked out for one that is not in force.
// Only cached rows take part.
QList<int> DataGridModel::orderedRows(const GridFilter& filter) const {
    QList<int> rows;
    if (!source_) return rows;
    const int n = cacheRows_;
    rows.reserve(n);
    if (filter.isEmpty()) {
        for (int r = 0; r < n; ++r) rows << r;
    } else {
        QHash<QString, int> cols;
        // Names are resolved once, in lower case, instead of once per row.
        for (const QString& f : filter.fields()) cols.insert(f.toLower(), sourceColumnOfField(f));
        int row = 0;
        // The lambda holds row by reference, and the loop below advances that same variable; a
        // separate loop counter would test one row over and over.
        const auto value = [&](const QString& field) -> QVariant {
            const int c = cols.value(field.toLower(), -1);
            return cell(row, c);
        };
        for (; row < n; ++row)
            if (filter.accepts(value)) rows << row;
    }
    const int sc = sourceColumnOf(sortColumn_);
    if (sortColumn_ >= 0 && sc >= 0) {
        const ColumnKind kind = columns_.value(sortColumn_).kind;
        // Keys are indexed by source row, so the list covers all cached rows, including those the
        // filter dropped.
        QList<QVariant> keys(n);
        for (int r : rows) {
            QVariant v = cell(r, sc);
            // Numeric columns may arrive as text; converting makes 9 sort before 10. Nulls stay
            // null so that they are not mixed with zeros.
            if (kind.isNumeric() && !v.isNull()) v = v.toDouble();
            keys[r] = v;
        }
        const bool desc = sortOrder_ == Qt::DescendingOrder;
        // Descending reverses the test rather than the result, so rows with equal keys keep their
        // source order in both directions. Nulls come first ascending and last descending.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int c = CompareGridCells(keys[a], keys[b]);
            return desc ? c > 0 : c < 0;
        });
    }
    return rows;
}

void DataGridModel::onSourceDataChanged(const QModelIndex& topLeft,
                                        const QModelIndex& bottomRight) {
    if (fetching_ || !source_) return;
    // The range is cut to the cached part; a changed row not yet read is picked up when it is
    // appended.
    for (int r = topLeft.row(); r <= bottomRight.row() && r < cacheRows_; ++r)
        for (int c = topLeft.column(); c <= bottomRight.column() && c < cacheColumns_; ++c)
            cells_[qsizetype(r) * cacheColumns_ + c] =
                source_->data(source_->index(r, c), Qt::EditRole);
    // Values changed in place: redraw and recount; membership and order stay until
    // the next filter, sort or reload.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit rowsRebuilt();
}

// n is the wanted total, not an increment: with 200 exposed and n 300, rows 200 to 299 are
// announced. Rows must already be in rows_, and exposed_ may change only between the begin and end
// calls, because rowCount reports it.
void DataGridModel::exposeRows(int n) {
    n = int(qMin<qsizetype>(n, rows_.size()));
    if (n <= exposed_) return;
    beginInsertRows({}, exposed_, n - 1);
    exposed_ = n;
    endInsertRows();
}

// Sums in ten-thousandths over the filtered rows. While rows are unread it uses the SQL totals,
// and failing those it reads everything and adds up the cells. A column without a source sums to
// 0.
qint64 DataGridModel::sumUnits(int sourceColumn) const {
    if (!source_ || sourceColumn < 0) return 0;
    if (!complete_) {
        // Totals are computed again if stale, or if they succeeded without this column. The column
        // is added to summed_, so later totals include it from the start.
        if (!totalsValid_ || (totalsOk_ && !totalUnits_.contains(sourceColumn))) {
            if (!summed_.contains(sourceColumn))
                const_cast<DataGridModel*>(this)->summed_ << sourceColumn;
            computeTotals();
        }
        if (totalsOk_) return totalUnits_.value(sourceColumn);
        const_cast<DataGridModel*>(this)->complete();
    }
    return sumUnits(sourceColumn, rows_);
}

qint64 DataGridModel::sumUnits(int sourceColumn, const QList<int>& rows) const {
    qint64 units = 0;
    for (int r : rows) {
        const QVariant v = cell(r, sourceColumn);
        // Each value is rounded to whole units before adding, so 0.1 and 0.2 give 1000 + 2000 =
        // 3000 exactly instead of piling up binary fractions.
        if (!v.isNull()) units += std::llround(v.toDouble() * 10000.0);
    }
    return units;
}

QModelIndex DataGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex DataGridModel::parent(const QModelIndex&) const {
    return {};
}

// Reports only the rows revealed so far, which can be fewer than rows_ holds; index() keeps to the
// same limit.
int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : exposed_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sourceCols_.size());
}

QModelIndex DataGridModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!source_ || !proxyIndex.isValid() || proxyIndex.row() >= rows_.size()) return {};
    const int c = sourceColumnOf(proxyIndex.column());
    if (c < 0) return {};
    return source_->index(rows_[proxyIndex.row()], c);
}

// A row that is filtered out or not yet exposed has no grid index, as views must not get one
// beyond rowCount. If two grid columns show the same source column, the first is returned.
QModelIndex DataGridModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.row() >= sourceToRow_.size()) return {};
    const int r = sourceToRow_[sourceIndex.row()];
    const int c = int(sourceCols_.indexOf(sourceIndex.column()));
    if (r < 0 || r >= exposed_ || c < 0) return {};
    return createIndex(r, c);
}

QVariant DataGridModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || !source_) return {};
    const QModelIndex src = mapToSource(idx);
    const ColumnKind kind = columns_.value(idx.column()).kind;
    switch (role) {
        case Qt::DisplayRole: {
            if (!src.isValid()) return {};
            // Values come from the cache, not from the source; the source index only supplies the
            // position.
            const QVariant v = cell(src.row(), src.column());
            // Without column definitions there is no kind to format by, so the raw value is passed
            // on.
            return columns_.isEmpty() ? v : QVariant(kind.display(v));
        }
        case Qt::EditRole:
            return src.isValid() ? cell(src.row(), src.column()) : QVariant();
        case Qt::TextAlignmentRole:
            if (kind.isNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (redPredicate_ && src.isValid() && redPredicate_(src)) return QBrush(cxStyleRed());
            return {};
        default:
            return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Defined columns use their own captions; otherwise the source's header shows through.
        if (!columns_.isEmpty()) return columns_.value(section).caption;
        const int c = sourceColumnOf(section);
        return source_ && c >= 0 ? source_->headerData(c, Qt::Horizontal, role) : QVariant();
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // No editable flag is given, so views offer no editor for these cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool DataGridModel::canFetchMore(const QModelIndex& parent) const {
    // There may be more either because rows in memory are not exposed yet or because the source
    // has not been read to its end.
    return !parent.isValid() && (exposed_ < rows_.size() || !complete_);
}

void DataGridModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    // Reads only what the next chunk lacks: with 200 exposed, a chunk of 100 and 250 rows in
    // memory, 50 more are asked for. exposeRows then stops at the rows that actually exist.
    if (exposed_ + chunk_ > rows_.size()) readMore(exposed_ + chunk_ - int(rows_.size()));
    exposeRows(exposed_ + chunk_);
}

void DataGridModel::sort(int column, Qt::SortOrder order) {
    // Sorting needs every row, and readMore appends in source order, so the rest is read before
    // the sort column is set. A negative column returns to source order and needs no read.
    if (column >= 0 && column < columnCount()) complete();
    sortColumn_ = column < columnCount() ? column : -1;
    sortOrder_ = order;
    // Keep the current row (and any other persistent index) on its record.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The source rows behind the persistent indexes must be noted now, since applyFilterAndSort
    // replaces rows_.
    QList<int> recordOf;
    for (const QModelIndex& i : before) recordOf << (i.row() < rows_.size() ? rows_[i.row()] : -1);
    applyFilterAndSort();
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k) {
        const int r = recordOf[k] >= 0 ? sourceToRow_.value(recordOf[k], -1) : -1;
        // A record that now lies beyond the exposed rows loses its index, because the view does
        // not know that row yet.
        after << (r >= 0 && r < exposed_ ? createIndex(r, before[k].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace jxc
