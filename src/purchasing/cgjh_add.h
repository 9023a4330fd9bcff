#pragma once
// The purchase goods picker "增加商品(采购进货)": lists goods three ways ("商品清单",
// "商品列表" by class, "最近进货"), collects the picked goods with price and quantity in
// the scratch list, and on "确定(F5)" writes them onto the receipt being entered
// (lineEditMode "1") or onto the selected pending bill (lineEditMode "2").

#include "basewindow.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Cgjh_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh_Add(QWidget* parent = nullptr);

    // "加入所选商品" (F8, double click, "选中此商品(&V)"): the price dialog for the goods
    // item of the active tab's current row.
    void addSelected();
    // "添加新商品(&W)": quick new goods, which goes on to the price dialog.
    void addNewGoods();
    // "修改(F9)": the line edit for the current scratch row.
    void modifyLine();
    // "删除(Del)" and "删除全部(&Z)", each after a question.
    void deleteLine();
    void deleteAll();
    // "确定(F5)": writes the scratch list where lineEditMode says and closes; false
    // (dialog open) when there is no bill to write to.
    bool confirm();
    // Closing with picked lines asks whether to keep them (Yes/No/Cancel).
    void done(int result) override;

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* classGoodsGrid() const { return classGoods_; }
    DataGrid* recentGrid() const { return recent_; }
    DataGrid* classGrid() const { return classList_; }
    DataGrid* scratchGrid() const { return scratch_; }
    GoodsClassTree* classTree() const { return tree_; }
    // The grid of the active tab.
    DataGrid* activeGrid() const;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadActive();
    void reloadGoods();
    void reloadClassGoods();
    void reloadRecent();
    void reloadScratch();
    void applySearch();
    // Takes the class of the tree's current node, or of the class grid's current row.
    void takeTreeClass();
    void takeGridClass();

    QLineEdit* search_;
    QCheckBox *warehouseOnly_, *supplierOnly_;
    QAction *warehouseAction_, *supplierAction_;
    QPushButton* sortButton_;
    QTabWidget* tabs_;
    QTabWidget* classTabs_;
    GoodsClassTree* tree_;
    DataGrid *goods_, *classGoods_, *recent_, *classList_, *scratch_;
    QString classSn_;
    bool activating_ = false;
    bool confirming_ = false;
};

extern TF_Cgjh_Add* F_Cgjh_Add;
TF_Cgjh_Add* EnsureCgjhAdd();

// Sets the purchase window's doors to the picker, the line edits and quick new goods,
// the supplier card's door to the price dialog, and registers the price dialog as what
// quick new goods continues to from the purchase window ("cgjh") and the picker
// ("cgjh_add").
void RegisterCgjhLineDialogs();

}  // namespace jxc
