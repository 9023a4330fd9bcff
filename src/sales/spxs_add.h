#pragma once
// The sales goods picker "增加商品(商品销售)": lists goods three ways ("商品清单",
// "商品列表" by class, "最近商品"), collects the picked goods with price, discount and
// quantity in the scratch list, and on "确定(F5)" writes them onto the sale being
// entered (lineEditMode "xs") or onto the selected pending bill (lineEditMode "sh").

#include "basewindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Spxs_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxs_Add(QWidget* parent = nullptr);

    // "加入所选商品" (double click, "选中此商品(&V)"): the price dialog for the goods item
    // of the active tab's current row, when it may be sold.
    void addSelected();
    // "添加新商品(&W)": quick new goods, which goes on to the price dialog.
    void addNewGoods();
    void modifyLine();  // "修改(F9)"
    void deleteLine();  // "删除(Del)"
    // "确定(F5)": writes the scratch list where lineEditMode says and closes; false
    // (picker open) when there is no bill to write to.
    bool confirm();
    void done(int result) override;

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* classGoodsGrid() const { return classGoods_; }
    DataGrid* recentGrid() const { return recent_; }
    DataGrid* scratchGrid() const { return scratch_; }
    QCheckBox* warehouseOnlyBox() const { return warehouseOnly_; }
    QCheckBox* frequencyBox() const { return byFrequency_; }
    QRadioButton* recentSalesButton() const { return recentSales_; }
    DataGrid* activeGrid() const;

protected:
    // exchange: the picker of the goods given out on an exchange (TF_Xshh_Add2).
    TF_Spxs_Add(QWidget* parent, bool exchange);
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString warehouseKey() const;
    bool writeScratch();
    void reloadActive();
    void reloadGoods();
    void reloadClassGoods();
    void reloadRecent();
    void reloadScratch();
    void applySearch();
    void takeTreeClass();
    void takeGridClass();

    QLineEdit* search_;
    QCheckBox *warehouseOnly_, *byFrequency_;
    QRadioButton *recentPurchases_, *recentSales_;
    QTabWidget* tabs_;
    QTabWidget* classTabs_;
    GoodsClassTree* tree_;
    DataGrid *goods_, *classGoods_, *recent_, *classList_, *scratch_;
    QString classSn_;
    bool exchange_ = false;
    bool activating_ = false;
    bool confirming_ = false;
};

extern TF_Spxs_Add* F_Spxs_Add;
TF_Spxs_Add* EnsureSpxsAdd();

// Sets the sales window's doors to the picker, the line edit, the price dialog and quick
// new goods, and registers the price dialog as what quick new goods continues to from
// the sales window ("spxs") and the picker ("spxs_add").
void RegisterSpxsLineDialogs();

}  // namespace jxc
