#pragma once
// The opening stock window "库存商品期初建帐": per warehouse, the goods without stock
// row on the left, the warehouse's stock rows on the right; a goods item gets its
// opening quantity and cost through the dialog, and an opening entry is corrected
// while nothing else has moved the item.
#include "basewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Qcjz_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Qcjz_Add(QWidget* parent = nullptr);

    // A new entry for the goods item; the quantity box keeps what it last held.
    void prepareNew(const QString& gsn, const QString& name, const QString& unit,
                    const QString& cksn, const QString& ckname, double presetCost);
    // A correction of the item's opening entry with its current quantity and cost.
    void prepareCorrection(const QString& gsn, const QString& name, const QString& unit,
                           const QString& cksn, const QString& ckname, double qty, double cost);
    void saveValue();

    QLabel *gsn, *gname, *dwname, *ckname;
    QLineEdit *tsl, *tcbj;
    // "1" new entry, "2" correction; quantity and cost before a correction.
    QLineEdit *btnFlag, *oldSl, *OldCbj;

protected:
    void Activate() override;

private:
    QString cksn_;
};

class TF_Qcjz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Qcjz(QWidget* parent = nullptr);

    void btnAddClick();     // 增加到仓库(F2)
    void btnModiClick();    // 修改数量或成本价(F3)
    void btnSearchClick();  // 商品查询(F4)
    void showClassOfCurrent();
    void showAllStock();

    QComboBox* warehouseBox() const { return ckBox_; }
    QTabWidget* goodsTabs() const { return tabs_; }
    GoodsClassTree* classTree() const { return tree_; }
    DataGrid* goodsGrid1() const { return goods1_; }
    DataGrid* goodsGrid2() const { return goods2_; }
    DataGrid* classList() const { return classList_; }
    DataGrid* stockGrid() const { return stock_; }
    QMenu* stockMenu() const { return stockMenu_; }
    // The goods grid of the visible tab.
    DataGrid* visibleGoodsGrid() const;
    // True when the stock row's goods item has business (drawn green, not correctable).
    bool isBusinessRow(int sourceRow) const;
    QString currentCkSn() const;

protected:
    void Activate() override;
    void done(int r) override;

private:
    void reloadGoods();
    void openStock();
    void openGoods1();
    void openGoods2();
    void filterGoods();
    void noWarehouse();

    QComboBox* ckBox_;
    QLineEdit* goodsSearch_;
    QTabWidget* tabs_;
    QTabWidget* classTabs_;
    GoodsClassTree* tree_;
    DataGrid* classList_;
    DataGrid* goods1_;
    DataGrid* goods2_;
    DataGrid* stock_;
    QLineEdit* stockSearch_;
    QMenu* stockMenu_;
    bool activating_ = false;
};

extern TF_Qcjz* F_Qcjz;
extern TF_Qcjz_Add* F_Qcjz_Add;

}  // namespace jxc
