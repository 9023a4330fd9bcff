/*
 * Shows a source model in a table with bands above it and footer cells below, and turns what is
 * shown into report data, an export table or a workbook. A DataGridModel sits between source and
 * view: it applies the filter, holds the chosen columns and keeps allRows(), which maps a grid row
 * to its source row. Callers speak in source rows and field names, so most methods translate
 * through that list or through sourceColumnOfField() and sourceColumnOf(). Rebuilt rows lead to
 * updateFooters(), and a model reset to applyColumnLayout(). Code that needs every row must call
 * complete() before it uses allRows(), because rows may be read on demand.
 */
#include "datagrid.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "file_dialogs.h"
#include "prompt.h"
#include "xlswriter.h"

namespace jxc {

// Builds the parts and wires them once; columns and source may come later and in either order,
// since both setColumns() and a model reset lay the columns out.
DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("gridView"));
    model_ = new DataGridModel(this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsMovable(true);
    // Lets further clicks on the same header go from ascending and descending back to no sort, and
    // so to the query's order.
    header->setSortIndicatorClearable(true);
    // No sort until the user asks: the rows keep the query's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's present indicator, so the indicator has to be
    // cleared before this call.
    view_->setSortingEnabled(true);

    // The bar gets a lookup rather than fixed column numbers, so each call to it resolves a field
    // against the columns of that moment.
    bands_ = new BandBar(
        view_, [this](const QString& field) { return columnOf(field); }, this);
    bands_->setObjectName(QStringLiteral("gridBands"));

    footer_ = new FooterBar(view_, this);
    footer_->setObjectName(QStringLiteral("gridFooter"));
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bands_);
    layout->addWidget(view_);
    layout->addWidget(footer_);

    // The footer is a separate widget beside the table, so it must be repainted whenever the
    // header's sections change size or place or the table scrolls sideways; otherwise its cells
    // would stand under the wrong columns.
    auto repaintFooter = [this] { footer_->update(); };
    connect(header, &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(header, &QHeaderView::sectionMoved, footer_, repaintFooter);
    connect(header, &QHeaderView::geometriesChanged, footer_, repaintFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
    connect(model_, &DataGridModel::rowsRebuilt, this, &DataGrid::updateFooters);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnLayout);

    // The signal carries the source row, not the grid row: with source rows 4, 7 and 9 shown,
    // activating the second line emits 7.
    auto activated = [this](const QModelIndex& i) {
        if (i.isValid() && i.row() < model_->allRows().size())
            emit rowActivated(model_->allRows()[i.row()]);
    };
    // "activated" covers the double click and Enter (a double click also emits it).
    connect(view_, &QTableView::activated, this, activated);
}

DataGrid::~DataGrid() {
    // The view goes first: its header's last signals must not reach a half-destroyed grid.
    disconnect(model_, nullptr, this, nullptr);
    // Deleting a child takes it off its parent's list, so the QWidget destructor does not delete
    // the view again.
    delete view_;
}

void DataGrid::setModel(QAbstractItemModel* model) {
    model_->setSourceModel(model);
}

void DataGrid::setOpening(bool opening) {
    // A grid whose filter is to be kept never tells its model that it is opening.
    model_->setOpening(opening && !filterKeptOnOpening_);
}

QAbstractItemModel* DataGrid::model() const {
    return model_->sourceModel();
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    model_->setColumns(columns);
    // Footers belong to column positions, not to fields: a new column list keeps those at the same
    // index, drops those past its end and gives added columns an empty one.
    footers_.resize(columns.size());
    applyColumnLayout();
    updateFooters();
}

// Returns the new column's grid index. Each call sets the whole list again, with layout and
// footers, so setColumns() is cheaper for many columns. The -1 marks a column that is found by
// field name.
int DataGrid::addColumn(const QString& field, const QString& caption, int width, ColumnKind kind) {
    QList<GridColumn> cols = model_->columns();
    cols << GridColumn{field, -1, caption, width, kind};
    setColumns(cols);
    return int(cols.size()) - 1;
}

// The counterpart for a column known by its source number; its field stays empty, so printRows()
// has to make up a name for it.
int DataGrid::addColumn(int sourceColumn, const QString& caption, int width, ColumnKind kind) {
    QList<GridColumn> cols = model_->columns();
    cols << GridColumn{QString(), sourceColumn, caption, width, kind};
    setColumns(cols);
    return int(cols.size()) - 1;
}

int DataGrid::columnCount() const {
    return model_->columnCount();
}

int DataGrid::columnOf(const QString& field) const {
    const auto& cols = model_->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
    // Without a chosen column list the grid shows the source's columns as they are, so the source
    // column is also the grid column.
    if (cols.isEmpty()) return model_->sourceColumnOfField(field);
    return -1;
}

void DataGrid::applyColumnLayout() {
    const auto& cols = model_->columns();
    int total = 0;
    for (int c = 0; c < cols.size(); ++c) {
        // A negative width leaves the column at the width the header gives it. Hidden columns add
        // nothing: visible widths of 100 and 80 beside a hidden 60 make a total of 180.
        if (cols[c].width >= 0) view_->setColumnWidth(c, cols[c].width);
        if (!view_->isColumnHidden(c)) total += view_->columnWidth(c);
    }
    // Counted when the columns are laid out, not as the user drags them: a column widened
    // by hand scrolls instead of pushing the window wider.
    if (allColumnsShown_)
        view_->setMinimumWidth(total + view_->verticalScrollBar()->sizeHint().width() +
                               2 * view_->frameWidth());
}

void DataGrid::setBands(const QList<GridBand>& bands) {
    bands_->setBands(bands);
}

const QList<GridBand>& DataGrid::bands() const {
    return bands_->bands();
}

void DataGrid::setFooter(int column, const FooterItem& item) {
    // A field that columnOf() does not find arrives here as -1 and is ignored.
    if (column < 0) return;
    if (footers_.size() <= column) footers_.resize(column + 1);
    footers_[column] = item;
    updateFooters();
}

void DataGrid::setFooter(const QString& field, const FooterItem& item) {
    setFooter(columnOf(field), item);
}

void DataGrid::updateFooters() {
    QList<int> summed;
    for (int c = 0; c < footers_.size(); ++c)
        if (footers_[c].kind == FooterItem::Kind::Sum) {
            const int sc = model_->sourceColumnOf(c);
            // Two grid columns may show the same source column; it is listed once so that it is
            // summed once.
            if (sc >= 0 && !summed.contains(sc)) summed << sc;
        }
    // The model must know which columns to sum before the footer cells are computed from it in the
    // next step.
    model_->setSummedColumns(summed);
    footer_->setCells(ComputeFooterCells(*model_, footers_), footers_);
}

QString DataGrid::footerText(int column) const {
    return footer_->cells().texts.value(column);
}

QVariant DataGrid::footerValue(int column) const {
    return footer_->cells().values.value(column);
}

void DataGrid::setRedPredicate(std::function<bool(const QModelIndex& sourceIndex)> predicate) {
    model_->setRedPredicate(std::move(predicate));
}

void DataGrid::setRedField(const QString& field, std::function<bool(int sourceRow)> rowPredicate) {
    // The predicate gets model indexes: compare with the field's model column, never with
    // the grid column (they differ as soon as the grid shows a choice of the fields).
    model_->setRedPredicate([this, field,
                             rowPredicate = std::move(rowPredicate)](const QModelIndex& index) {
        // The field is looked up on each call, so the rule still holds after the source changes.
        // The column is tested first, so the row predicate runs only for cells of this field, and
        // an unknown field (-1) colours nothing.
        return index.column() == model_->sourceColumnOfField(field) && rowPredicate(index.row());
    });
}

// A text that does not parse returns false and leaves the present filter in force.
bool DataGrid::setFilterText(const QString& text, QString* error) {
    GridFilter f;
    if (!GridFilter::parse(text, &f, error)) return false;
    setFilter(f);
    return true;
}

void DataGrid::setFilter(const GridFilter& filter) {
    model_->setFilter(filter);
}

QString DataGrid::filterText() const {
    return model_->filter().text();
}

const GridFilter& DataGrid::filter() const {
    return model_->filter();
}

void DataGrid::clearFilter() {
    model_->setFilter(GridFilter());
}

void DataGrid::sortByColumn(int column, Qt::SortOrder order) {
    view_->sortByColumn(column, order);
}

void DataGrid::setReadOnDemand(bool on) {
    model_->setReadOnDemand(on);
}

// Reads all outstanding rows first, then gives the source rows that pass the filter, in grid
// order.
QList<int> DataGrid::visibleRows() const {
    model_->complete();
    return model_->allRows();
}

int DataGrid::rowCount() const {
    return model_->totalRows();
}

// Answers from the rows already listed, without reading more; -1 when there are none.
int DataGrid::firstRow() const {
    return model_->allRows().value(0, -1);
}

// Works for any field of the source, whether or not the grid has a column for it; an unknown field
// or no source gives an invalid value.
QVariant DataGrid::value(int sourceRow, const QString& field) const {
    QAbstractItemModel* src = model_->sourceModel();
    const int c = model_->sourceColumnOfField(field);
    if (!src || c < 0) return {};
    return model_->cell(sourceRow, c);
}

int DataGrid::currentRow() const {
    const QModelIndex i = view_->currentIndex();
    if (!i.isValid() || i.row() >= model_->allRows().size()) return -1;
    return model_->allRows()[i.row()];
}

void DataGrid::setCurrentRow(int sourceRow) {
    const int r = int(model_->allRows().indexOf(sourceRow));
    // A row that the filter hides, or that is not read yet, is not in the list, and the current
    // row stays as it was.
    if (r < 0) return;
    // The view may know of fewer rows than allRows() holds, so the row is exposed before an index
    // to it is made. Grid row 7 needs 8 rows exposed.
    model_->exposeRows(r + 1);
    const QHeaderView* header = view_->horizontalHeader();
    // The current cell goes into the first visible column in the order the user has arranged,
    // since a view does not scroll to a hidden column.
    int col = 0;
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v))) {
            col = header->logicalIndex(v);
            break;
        }
    const QModelIndex i = model_->index(r, col);
    view_->setCurrentIndex(i);
    view_->scrollTo(i);
}

bool DataGrid::locate(const QString& field, const QVariant& value) {
    QAbstractItemModel* src = model_->sourceModel();
    const int c = model_->sourceColumnOfField(field);
    if (!src || c < 0) return false;
    // Rows read on demand are searched as far as needed, a chunk at a time.
    for (qsizetype i = 0;; ++i) {
        // At the end of the known rows one more chunk is read, and the search ends when none
        // comes. The access below relies on a successful read having added at least one row.
        if (i == model_->allRows().size() && !model_->readMore(model_->chunkSize())) return false;
        const int r = model_->allRows()[i];
        const QVariant v = model_->cell(r, c);
        // The second test finds values of different types with the same text, and ignores case:
        // "abc" finds "ABC". Nulls are kept out of it because a null's text is empty and would
        // match an empty search value.
        if (CompareGridCells(v, value) == 0 ||
            (!v.isNull() && v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0)) {
            setCurrentRow(r);
            return true;
        }
    }
}

bool DataGrid::shows(const QString& field, const QVariant& value) const {
    // Unlike locate(), this reads every row first and compares the values exactly, so "abc" does
    // not match "ABC".
    for (int r : visibleRows())
        if (this->value(r, field) == value) return true;
    return false;
}

void DataGrid::setMinimumRows(int rows) {
    // The horizontal scroll bar's height is counted even while it is hidden, so its appearance
    // does not cover a row. A header of 24, five rows of 20, a bar of 16 and a frame of 1 give 24
    // + 100 + 16 + 2 = 142.
    const int height = view_->horizontalHeader()->sizeHint().height() +
                       rows * view_->verticalHeader()->defaultSectionSize() +
                       view_->horizontalScrollBar()->sizeHint().height() + 2 * view_->frameWidth();
    view_->setMinimumHeight(height);
}

void DataGrid::keepAllColumnsShown() {
    allColumnsShown_ = true;
    applyColumnLayout();
}

void DataGrid::setContextMenu(QMenu* menu) {
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends with the menu. The point comes
    // in viewport coordinates, hence the mapping through the viewport rather than the view.
    connect(view_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(view_->viewport()->mapToGlobal(p)); });
}

ReportDataset DataGrid::printDataset() const {
    return printRows(false);
}

ReportDataset DataGrid::queryPrintDataset() const {
    return printRows(true);
}

ReportDataset DataGrid::printRows(bool everyRow) const {
    model_->complete();
    // An empty filter lets every row through, so the query's print keeps the grid's order but
    // includes the rows the filter hides.
    const QList<int> rows = everyRow ? model_->orderedRows(GridFilter()) : model_->allRows();
    // The footer sums the rows the filter lets through; rows it hides are summed here.
    const bool footerHolds = !everyRow || model_->filter().isEmpty();
    ReportDataset data;
    const QList<int> cols = VisibleColumnsInOrder(view_->horizontalHeader());
    const auto& columns = model_->columns();
    const FooterCells& footer = footer_->cells();
    for (int c : cols) {
        const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Report columns need a name: the field, the caption when no columns were chosen, or one
        // made from the grid index, such as "col3" for column 3.
        QString field = columns.isEmpty() ? caption : columns[c].field;
        if (field.isEmpty()) field = QStringLiteral("col%1").arg(c);
        data.columns << field;
        data.captions << caption;
        // The rows print as displayed ("￥3,650.00"), which no report can add up: the
        // total is the footer's, summed over the values.
        const bool summed = footers_.value(c).kind == FooterItem::Kind::Sum;
        if (summed) data.sumColumns << field;
        QString total;
        if (summed && footerHolds) {
            total = footer.texts.value(c);
        } else if (summed) {
            // Sums the same rows that are printed. The sum comes in ten-thousandths as an integer,
            // so 36500000 units become 3650.
            const qint64 units = model_->sumUnits(model_->sourceColumnOf(c), rows);
            total = FooterSumText(columns.value(c).kind, double(units) / 10000.0);
        }
        data.totals << total;
    }
    if (!bands_->bands().isEmpty())
        for (const BandRun& run : BandRuns(cols, [this](int c) { return bands_->bandOf(c); }))
            data.bands << ReportBand{run.band >= 0 ? bands_->bands()[run.band].caption : QString(),
                                     int(run.columns.size())};
    for (int r : rows) {
        QStringList row;
        for (int c : cols) {
            const QVariant v = model_->cell(r, model_->sourceColumnOf(c));
            row << (columns.isEmpty() ? v.toString() : columns[c].kind.display(v));
        }
        data.rows << row;
    }
    return data;
}

// The first row holds the captions, then come the filtered rows and, if any column has a footer, a
// last row with the footers. Hidden columns are left out and moved ones keep their visual order.
QList<QVariantList> DataGrid::exportTable() const {
    model_->complete();
    QList<QVariantList> table;
    const QList<int> cols = VisibleColumnsInOrder(view_->horizontalHeader());
    QVariantList captions;
    for (int c : cols)
        captions << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    table << captions;

    const auto& columns = model_->columns();
    for (int r : model_->allRows()) {
        QVariantList row;
        for (int c : cols) {
            const int sc = model_->sourceColumnOf(c);
            const QVariant v = model_->cell(r, sc);
            if (v.isNull()) {
                // A null stays an empty cell instead of becoming 0 or an empty text.
                row << QVariant();
            } else if (columns.isEmpty()) {
                row << v;
            } else {
                switch (columns[c].kind.type) {
                    case ColumnKind::Type::Text:
                        row << v.toString();
                        break;
                    case ColumnKind::Type::Integer:
                        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3
                        // and -2.5 becomes -3.
                        row << qlonglong(std::llround(v.toDouble()));
                        break;
                    default:
                        row << v.toDouble();
                }
            }
        }
        table << row;
    }

    bool anyFooter = false;
    for (const FooterItem& f : footers_) anyFooter = anyFooter || f.kind != FooterItem::Kind::None;
    if (anyFooter) {
        const FooterCells& cells = footer_->cells();
        QVariantList row;
        for (int c : cols) {
            const FooterItem f = footers_.value(c);
            // Sums and plain counts go out as values, so that the workbook holds numbers; a count
            // with a text of its own goes out as that text.
            if (f.kind == FooterItem::Kind::Sum ||
                (f.kind == FooterItem::Kind::Count && f.text.isEmpty()))
                row << cells.values.value(c);
            else if (f.kind == FooterItem::Kind::None)
                row << QVariant();
            else
                row << cells.texts.value(c);
        }
        table << row;
    }
    return table;
}

bool DataGrid::exportToXls(const QString& path, QString* error) const {
    XlsWriter writer;
    writer.addSheet(QStringLiteral("Sheet1"));
    // A grid longer than a sheet goes on in further sheets under the caption row.
    writer.continueOnFurtherSheets(1);
    const QList<QVariantList> table = exportTable();
    for (int r = 0; r < table.size(); ++r) writer.setRow(r, table[r]);
    return writer.save(path, error);
}

// Returns false both when no path is chosen and when saving fails; only a failure shows a message.
bool DataGrid::exportToXls() {
    const QString path = ChooseSaveFile(this, FileKind::Workbook);
    if (path.isEmpty()) return false;
    QString error;
    if (!exportToXls(path, &error)) {
        Prompt::Error(error, this);
        return false;
    }
    return true;
}

}  // namespace jxc
