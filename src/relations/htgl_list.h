#pragma once
// The list of the contract window and of the overviews' contract tab: items with columns
// shown as large icons, small icons, a list or a detailed table ("大图标", "小图标",
// "列表", "详细资料"). Columns after the visible ones are hidden keys.

#include <QStackedWidget>
#include <QStringList>

class QListView;
class QMenu;
class QStandardItemModel;
class QTreeView;

namespace jxc {

class ContractListView : public QStackedWidget {
    Q_OBJECT
public:
    enum Mode { LargeIcons, SmallIcons, List, Details };

    explicit ContractListView(const QString& objectName, QWidget* parent = nullptr);

    // The visible columns (caption, width) and the number of hidden ones after them;
    // removes every item.
    void setColumns(const QList<std::pair<QString, int>>& visible, int hidden);
    void clearRows();
    // An item: its cells, the visible ones first.
    void addRow(const QStringList& cells);
    void removeRow(int row);
    int rowCount() const;
    // The selected item, -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);
    QString cell(int row, int column) const;

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // Adds the four view items to the menu (object names popW .. popZ).
    void addModeActions(QMenu* menu);
    // The menu a right click on the list shows.
    void setContextMenu(QMenu* menu);

    QListView* iconView() const { return icons_; }
    QTreeView* detailView() const { return details_; }

signals:
    void rowClicked(int row);
    void rowActivated(int row);  // a double click or Enter

private:
    QStandardItemModel* model_;
    QListView* icons_;
    QTreeView* details_;
    Mode mode_ = LargeIcons;
    int visible_ = 0;
};

// The column of captions beside a contract list (titles, notes, a button): of one width
// whatever they say, a long caption wrapping, so that the list keeps its place when a
// click on an item changes them. The widgets go from top to bottom, the rest stays empty.
QWidget* ContractCaptionColumn(const QList<QWidget*>& widgets);

}  // namespace jxc
