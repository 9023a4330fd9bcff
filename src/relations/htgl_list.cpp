/*
 * Shows one item model through two stacked views, an icon or list view and a table, so that a
 * change of mode swaps the visible page and leaves the rows alone. setColumns() fixes the layout
 * and has to run before addRow(), which fills as many columns as the model has at that moment.
 * Both views share the model and one selection, and their clicks and activations leave as signals
 * that carry a row number. Columns hidden in the table stay readable through cell().
 */
#include "htgl_list.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace jxc {

ContractListView::ContractListView(const QString& objectName, QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(objectName);
    model_ = new QStandardItemModel(this);
    icons_ = new QListView;
    icons_->setObjectName(objectName + QStringLiteral("Icons"));
    icons_->setModel(model_);
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons_->setResizeMode(QListView::Adjust);
    details_ = new QTreeView;
    details_->setObjectName(objectName + QStringLiteral("Details"));
    details_->setModel(model_);
    details_->setRootIsDecorated(false);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One selection for both views, so that switching keeps the selected item.
    details_->setSelectionModel(icons_->selectionModel());
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)}) {
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        // No proxy model stands between, so i.row() is the same row number that cell() and
        // removeRow() take.
        connect(v, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& i) { emit rowClicked(i.row()); });
        connect(v, &QAbstractItemView::activated, this,
                [this](const QModelIndex& i) { emit rowActivated(i.row()); });
    }
    addWidget(icons_);
    addWidget(details_);
    setMode(LargeIcons);
}

void ContractListView::setColumns(const QList<std::pair<QString, int>>& visible, int hidden) {
    // clear() drops columns and headers along with the rows, so the layout is rebuilt from
    // nothing. The column count comes first because headers and hidden flags need existing
    // columns. With 3 visible and 2 hidden, the model gets 5 columns and the table hides columns 3
    // and 4.
    model_->clear();
    visible_ = int(visible.size());
    model_->setColumnCount(visible_ + hidden);
    for (int i = 0; i < visible_; ++i) model_->setHeaderData(i, Qt::Horizontal, visible[i].first);
    for (int i = 0; i < visible_ + hidden; ++i) {
        details_->setColumnHidden(i, i >= visible_);
        if (i < visible_) details_->setColumnWidth(i, visible[i].second);
    }
}

void ContractListView::clearRows() {
    // Unlike clear(), removeRows() keeps the columns and their headers.
    model_->removeRows(0, model_->rowCount());
}

void ContractListView::addRow(const QStringList& cells) {
    QList<QStandardItem*> items;
    // value(i) gives an empty string past the end of cells, so a short list still fills the row;
    // surplus cells are dropped.
    for (int i = 0; i < model_->columnCount(); ++i) items << new QStandardItem(cells.value(i));
    if (!items.isEmpty())
        items.first()->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    model_->appendRow(items);
}

void ContractListView::removeRow(int row) {
    if (row >= 0 && row < model_->rowCount()) model_->removeRow(row);
}

int ContractListView::rowCount() const {
    return model_->rowCount();
}

int ContractListView::currentRow() const {
    // The selection is read, not the current index, because clearSelection() in setCurrentRow()
    // leaves the current index in place.
    const QModelIndexList rows = icons_->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ContractListView::setCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        icons_->selectionModel()->clearSelection();
        return;
    }
    icons_->selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString ContractListView::cell(int row, int column) const {
    const QStandardItem* item = model_->item(row, column);
    return item ? item->text() : QString();
}

void ContractListView::setMode(Mode mode) {
    mode_ = mode;
    if (mode == Details) {
        setCurrentWidget(details_);
        return;
    }
    setCurrentWidget(icons_);
    const bool large = mode == LargeIcons;
    icons_->setViewMode(mode == List ? QListView::ListMode : QListView::IconMode);
    icons_->setFlow(mode == List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    // An invalid QSize switches the grid off, so small icons and the list are spaced by their own
    // item sizes.
    icons_->setGridSize(large ? QSize(110, 64) : QSize());
    icons_->setMovement(QListView::Static);
}

void ContractListView::addModeActions(QMenu* menu) {
    const std::pair<const char*, const char*> items[] = {{"popW", "大图标(&W)"},
                                                         {"popX", "小图标(&X)"},
                                                         {"popY", "列表(&Y)"},
                                                         {"popZ", "详细资料(&Z)"}};
    // i doubles as the Mode value, so the entries must keep the order of the enum: 0 is
    // LargeIcons, 3 is Details.
    for (int i = 0; i < 4; ++i) {
        QAction* a = menu->addAction(QString::fromUtf8(items[i].second));
        a->setObjectName(QString::fromLatin1(items[i].first));
        connect(a, &QAction::triggered, this, [this, i] { setMode(Mode(i)); });
    }
}

void ContractListView::setContextMenu(QMenu* menu) {
    // The position arrives in viewport coordinates and is mapped from there. With menu as the
    // context object, the connections end when the menu is destroyed.
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)})
        connect(v, &QWidget::customContextMenuRequested, menu,
                [v, menu](const QPoint& p) { menu->popup(v->viewport()->mapToGlobal(p)); });
}

// The layout makes the column the parent of each widget; the column itself has no parent until the
// caller places it.
QWidget* ContractCaptionColumn(const QList<QWidget*>& widgets) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("pnlCaptions"));
    column->setFixedWidth(180);
    auto* lay = new QVBoxLayout(column);
    lay->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) {
        if (auto* label = qobject_cast<QLabel*>(w)) label->setWordWrap(true);
        lay->addWidget(w);
    }
    lay->addStretch();
    return column;
}

}  // namespace jxc
