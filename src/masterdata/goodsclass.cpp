/*
 * Shows the goods classes as a tree and turns menu entries, in-place edits and drops into changes
 * of the class table. Each structural change goes to the table first; then reload() rebuilds the
 * items and the affected class is selected again by its key, because the old item pointers are
 * gone by then. The flag loading_ and blocked signals keep the widget's own updates from being
 * taken for a rename by the operator. Listeners learn of changes through classesChanged() and
 * classRenamed().
 */
#include "goodsclass.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <QStyle>

#include "goodsclass_logic.h"
#include "prompt.h"

namespace jxc {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPidRole = Qt::UserRole + 1;
}  // namespace

// A null item gives 0, which the callers treat as "no class", so the results of currentItem(),
// itemAt() and parent() can be passed in unchecked.
qint64 ClassKeyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toLongLong() : 0;
}

GoodsClassTree::GoodsClassTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("TreeGoodsClass"));
    setHeaderHidden(true);
    setColumnCount(1);
    // Double click and keys open no editor; editing starts through startRename(), whose editItem()
    // call works despite this setting.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected class stands out red and bold.
    setStyleSheet(QStringLiteral("QTreeView::item:selected { color: red; font-weight: bold; }"));

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupClass"));
    create_ = menu_->addAction(QStringLiteral("创建类别(&X)"), this, &GoodsClassTree::createClass);
    delete_ = menu_->addAction(QStringLiteral("删除类别(&Z)"), this, &GoodsClassTree::deleteClass);
    rename_ = menu_->addAction(QStringLiteral("重命名(&Y)"), this, &GoodsClassTree::startRename);
    up_ = menu_->addAction(QStringLiteral("移到上级栏目(&U)"), this, &GoodsClassTree::moveUp);
    down_ = menu_->addAction(QStringLiteral("移到下级栏目(&D)"), this, &GoodsClassTree::moveDown);
    drag_ = menu_->addAction(QStringLiteral("拖动栏目(&M)"));
    drag_->setCheckable(true);
    // Dragging is off until the entry is ticked, so a careless mouse movement cannot give a class
    // another parent.
    connect(drag_, &QAction::toggled, this, [this](bool on) {
        setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
        setDragEnabled(on);
        setAcceptDrops(on);
    });
    connect(this, &QTreeWidget::itemChanged, this, &GoodsClassTree::onItemChanged);
    // The icons are set again on each expansion, from the child counts at that moment.
    connect(this, &QTreeWidget::itemExpanded, this, [this] { applyIcons(); });
}

void GoodsClassTree::reload() {
    // The rebuilt tree keeps the operator's view: the same nodes open, the same selected.
    const qint64 keep = currentCid();
    // Keys are remembered instead of items, since clear() deletes every item.
    QSet<qint64> expanded;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded()) expanded.insert(ClassKeyOf(*it));
    // While the flag is set, onItemChanged() returns at once and a change signal from the rebuild
    // is not stored as a rename.
    loading_ = true;
    clear();
    const QList<GoodsClassRow> rows = LoadGoodsClasses();
    QHash<qint64, QTreeWidgetItem*> items;
    // All items are made before any is linked: after a move a parent can have a higher id than its
    // child and so come later in the rows.
    for (const GoodsClassRow& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.name});
        item->setData(0, kKeyRole, r.cid);
        item->setData(0, kPidRole, r.pid);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.insert(r.cid, item);
    }
    for (const GoodsClassRow& r : rows) {
        QTreeWidgetItem* item = items.value(r.cid);
        // A row whose parent key is its own key or belongs to no row gets no parent here and is
        // shown at the top level. The root, with parent key 0, takes the same way.
        QTreeWidgetItem* parent = r.pid != r.cid ? items.value(r.pid) : nullptr;
        if (parent && item->parent() == nullptr && item != parent)
            parent->addChild(item);
        else
            addTopLevelItem(item);
    }
    applyIcons();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (expanded.contains(ClassKeyOf(*it))) (*it)->setExpanded(true);
    loading_ = false;
    // When the class has been deleted meanwhile, selectCid() finds nothing and leaves the
    // selection alone.
    if (keep) selectCid(keep);
}

void GoodsClassTree::applyIcons() {
    const QIcon leaf = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    // Setting an icon raises itemChanged, which would run onItemChanged() and write the unchanged
    // name to the table. The former state is put back, so a caller that has already blocked the
    // signals keeps them blocked.
    const bool was = blockSignals(true);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setIcon(0, (*it)->childCount() ? folder : leaf);
    blockSignals(was);
}

qint64 GoodsClassTree::currentCid() const {
    return ClassKeyOf(currentItem());
}

// Decides on the stored parent key 0 and not on the position, so a class shown at the top level
// because its parent is missing does not count as the root. Without a selection the answer is
// false, so callers test for a current item separately.
bool GoodsClassTree::currentIsRoot() const {
    const QTreeWidgetItem* item = currentItem();
    return item && item->data(0, kPidRole).toLongLong() == 0;
}

QTreeWidgetItem* GoodsClassTree::itemOf(qint64 cid) const {
    // The iterator takes a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<GoodsClassTree*>(this)); *it; ++it)
        if (ClassKeyOf(*it) == cid) return *it;
    return nullptr;
}

void GoodsClassTree::selectCid(qint64 cid) {
    if (QTreeWidgetItem* item = itemOf(cid)) {
        // The ancestors are opened so that the selected node is visible.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
        setCurrentItem(item);
    }
}

// Counts parents before their children and includes nodes in closed branches. With a root holding
// A and B, and A1 below A, the numbers are root 0, A 1, A1 2, B 3.
bool GoodsClassTree::selectNode(int n) {
    int i = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it, ++i)
        if (i == n) {
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
            setCurrentItem(*it);
            return true;
        }
    return false;
}

bool GoodsClassTree::selectByName(const QString& name) {
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->text(0) == name) {
            selectCid(ClassKeyOf(*it));
            (*it)->setExpanded(true);
            return true;
        }
    return false;
}

void GoodsClassTree::updateMenu() {
    const bool usable = currentItem() && !currentIsRoot();
    create_->setEnabled(currentItem() != nullptr);
    for (QAction* a : {delete_, rename_, up_, down_, drag_}) a->setEnabled(usable);
}

void GoodsClassTree::contextMenuEvent(QContextMenuEvent* event) {
    // The node under the pointer becomes current before the menu state is worked out, because the
    // menu actions work on the current item. A click beside the nodes keeps the selection.
    if (QTreeWidgetItem* item = itemAt(viewport()->mapFrom(this, event->pos())))
        setCurrentItem(item);
    updateMenu();
    menu_->popup(event->globalPos());
}

void GoodsClassTree::createClass() {
    const qint64 parent = currentCid();
    if (!parent) return;
    const qint64 cid = AddGoodsClass(parent);
    // reload() must come before selectCid(), as the new class has no item until then.
    reload();
    selectCid(cid);
    emit classesChanged();
}

void GoodsClassTree::deleteClass() {
    const qint64 cid = currentCid();
    if (!cid || currentIsRoot()) return;
    // Asked before the confirmation, so the operator is not questioned about a deletion that would
    // be refused anyway.
    if (GoodsClassHasGoods(cid)) {
        Prompt::Info(QStringLiteral("该类别下有商品信息，不能删除！"), this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前类别吗?"), this)) return;
    // DeleteGoodsClass() checks again in its transaction, which catches goods added while the
    // question was open. A class that has vanished meanwhile gives IsRoot and goes on to the
    // rebuild.
    if (DeleteGoodsClass(cid) == DeleteClassResult::HasGoods) {
        Prompt::Info(QStringLiteral("该类别下有商品信息，不能删除！"), this);
        return;
    }
    QTreeWidgetItem* item = currentItem();
    QTreeWidgetItem* next = item->parent();
    // The parent's key is read before reload() deletes the item.
    const qint64 nextCid = ClassKeyOf(next);
    reload();
    selectCid(nextCid);
    emit classesChanged();
}

void GoodsClassTree::startRename() {
    QTreeWidgetItem* item = currentItem();
    if (!item || currentIsRoot()) return;
    editItem(item, 0);
}

void GoodsClassTree::onItemChanged(QTreeWidgetItem* item, int) {
    if (loading_) return;
    const qint64 cid = ClassKeyOf(item);
    const QString name = item->text(0);
    // The root and a missing class are refused; the caption then returns to the stored name, with
    // loading_ set so that setText() does not lead back into this method.
    if (!RenameGoodsClass(cid, name)) {
        loading_ = true;
        item->setText(0, GoodsClassByCid(cid).name);
        loading_ = false;
        return;
    }
    emit classRenamed(cid);
}

void GoodsClassTree::moveUp() {
    const qint64 cid = currentCid();
    if (cid && MoveGoodsClassUp(cid)) {
        reload();
        selectCid(cid);
        emit classesChanged();
    }
}

void GoodsClassTree::moveDown() {
    const qint64 cid = currentCid();
    if (cid && MoveGoodsClassDown(cid)) {
        reload();
        selectCid(cid);
        emit classesChanged();
    }
}

void GoodsClassTree::dropEvent(QDropEvent* event) {
    // The table decides: only the parent key changes, and only onto a shallower node.
    const qint64 dragged = currentCid();
    const qint64 target = ClassKeyOf(itemAt(event->position().toPoint()));
    // The base class is not called and the action is set to ignore, because after a move action
    // Qt's view would remove the dragged rows itself. The tree changes through reload() alone,
    // after the table has accepted the drop.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (dragged && target && DropGoodsClass(dragged, target)) {
        reload();
        selectCid(dragged);
        emit classesChanged();
    }
}

}  // namespace jxc
