#pragma once
// Pieces the goods pickers share (purchase, sales and exchange): the goods and scratch
// lists, the class page, and the commands on the picked (scratch) lines.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QGroupBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;

namespace jxc {

class BillHost;
class DataGrid;
class GoodsClassTree;
class PendingBillHost;

QPushButton* PickerButton(QWidget* parent, const char* name, const QString& caption);

// A goods list: number, name, unit, size, colour, the given price column and stock.
DataGrid* MakePickerGoodsGrid(QWidget* parent, const char* name, const QString& priceColumn,
                              const QString& priceCaption);

// The model row the commands work on: the current one, else the first shown.
int CurrentOrFirstRow(const DataGrid* g);
void SelectFirstRow(DataGrid* g);
// Filters by goods number, name or short name and moves to the first row shown.
void ApplyGoodsSearch(DataGrid* g, const QString& text);

// "按销售频率排序(&X)": a checkable item added to a goods popup. While it is checked the
// goods lists show the goods sold least often first (g_xspl ascending, equal counts in the
// list's order); unchecked, in the list's own order. A sort the operator asks for by a
// column's caption unchecks it.
QAction* AddSalesFrequencySort(QMenu* menu, const QList<DataGrid*>& grids);

// "所选商品": the scratch list (GridTempspxf on Q_Tempspxf) and its buttons.
struct ScratchPanel {
    QGroupBox* box = nullptr;
    DataGrid* grid = nullptr;
    QPushButton *cancel = nullptr, *ok = nullptr, *modi = nullptr, *del = nullptr;
};
// discount adds "打折率" and "折后价"; totals adds the quantity and amount sums.
ScratchPanel MakeScratchPanel(QWidget* parent, const QString& priceCaption, bool discount,
                              bool totals);

// The search box on top, the lists over the picked goods below.
void LayOutPicker(QWidget* window, QWidget* searchBox, QWidget* lists, QWidget* picked,
                  bool weighted);

// "商品列表": the class tree and the class list ("操作历史") beside the class's goods.
struct PickerClassPage {
    QSplitter* page = nullptr;
    QTabWidget* classTabs = nullptr;
    GoodsClassTree* tree = nullptr;
    DataGrid* classList = nullptr;
};
PickerClassPage MakePickerClassPage(QWidget* parent, const QString& classListQuery);
// Puts the class's goods list beside the classes.
void AddClassGoods(const PickerClassPage& page, DataGrid* classGoods);
// Reopens the class list and the tree; firstLeaf selects the first class without
// classes below it.
void ReloadPickerClasses(GoodsClassTree* tree, const QString& classListQuery, bool firstLeaf);
// The class number of the tree's current node (empty for the root or none).
QString TreeClassSn(const GoodsClassTree* tree);

// "删除(Del)" and "删除全部(&Z)" on the scratch list, each after a question; true when
// something was deleted.
bool AskDeleteScratchRow(const DataGrid* scratch, QWidget* parent);
bool AskDeleteAllScratch(const DataGrid* scratch, QWidget* parent);
// Closing a picker that holds picked lines: Yes writes them (write false keeps the picker
// open), No drops them, Cancel keeps the picker open. False when it stays open.
bool SettlePickedOnClose(bool confirming, const QString& question,
                         const std::function<bool()>& write, int* result, QWidget* parent);
// "确定(F5)" of a picker: the scratch list copied by copy onto the bill of the window's
// first tab (whose lines are shown again and whose handler gets the focus), or onto the
// pending bill selected in its pending tab (whose lines are shown again). False, nothing
// copied, without the host or the selected pending bill.
bool ScratchToHostBill(BillHost* host, int (*copy)(const QString& billNo));
bool ScratchToHostPending(PendingBillHost* host, int (*copy)(const QString& pendingBillNo));
// Empties the named queries a dialog closes with. Closing never depends on it: a query
// that cannot be emptied is reported (one error box for all) and the rest are emptied.
void ReleaseNamedQueries(const QStringList& names, QWidget* parent);
// F8 (when add is set), F9 and Del without modifiers; true when handled.
bool HandlePickerKey(QKeyEvent* event, const std::function<void()>& add,
                     const std::function<void()>& modify, const std::function<void()>& del);

}  // namespace jxc
