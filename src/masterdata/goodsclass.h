#pragma once
// The goods class tree widget with its class menu ("创建类别(&X)", "删除类别(&Z)",
// "重命名(&Y)", "移到上级栏目(&U)", "移到下级栏目(&D)", "拖动栏目(&M)"), shared by the goods
// catalogue and the class panels of the goods windows.

#include <QTreeWidget>

class QAction;
class QMenu;

namespace jxc {

class GoodsClassTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit GoodsClassTree(QWidget* parent = nullptr);

    // Rebuilds the tree from the table, keeping the selected class when it still exists.
    void reload();
    // Key of the selected node, 0 when none.
    qint64 currentCid() const;
    bool currentIsRoot() const;
    void selectCid(qint64 cid);
    // Selects the n-th node in display order (0 the root); false when there is none.
    bool selectNode(int n);
    // Selects the first node whose caption equals the name and expands it.
    bool selectByName(const QString& name);
    QTreeWidgetItem* itemOf(qint64 cid) const;

    QMenu* classMenu() const { return menu_; }
    QAction* createAction() const { return create_; }
    QAction* deleteAction() const { return delete_; }
    QAction* renameAction() const { return rename_; }
    QAction* upAction() const { return up_; }
    QAction* downAction() const { return down_; }
    QAction* dragAction() const { return drag_; }
    // Enables the entries for the selected node (only "创建类别(&X)" on the root).
    void updateMenu();

    void createClass();
    void deleteClass();
    void startRename();
    void moveUp();
    void moveDown();

signals:
    // A class was added, deleted or moved.
    void classesChanged();
    // A node was renamed in place.
    void classRenamed(qint64 cid);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onItemChanged(QTreeWidgetItem* item, int column);
    void applyIcons();

    QMenu* menu_;
    QAction *create_, *delete_, *rename_, *up_, *down_, *drag_;
    bool loading_ = false;
};

// The key stored in a tree item.
qint64 ClassKeyOf(const QTreeWidgetItem* item);

}  // namespace jxc
