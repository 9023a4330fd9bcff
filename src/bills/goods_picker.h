#pragma once
// The goods picker of the bill windows "增加商品(...)": lists goods three ways ("商品清单",
// "商品列表" by class, the recent goods), collects the picked goods with their price and
// quantity in the scratch list, and on "确定(F5)" writes them onto the bill the picker
// serves. What differs between bill kinds (names, price columns, filters, the recent
// page, the list statements, the price and line dialogs, where the lines go) comes from
// a GoodsPickerConfig and the subclass's hooks.

#include "datamodule.h"
#include "scratch_picker.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

struct GoodsPickerConfig {
    QString objectName;
    QString title;
    QString searchHint;     // placeholder of the search box; empty for none
    QString goodsGridName;  // the goods list of the first tab ("GridGoodsJh")
    QString priceColumn;    // the goods lists' price column ("g_jj") and caption
    QString priceCaption;
    QString goodsQuery;   // named queries of the goods list and the recent goods (empty
    QString recentQuery;  // for a kind without recent goods)
    // The named query of the class list ("操作历史") beside the class tree.
    QString classListQuery = QStringLiteral("ADOQueryGoodsClass2");
    QString scratchPriceCaption;   // price caption of the picked goods
    bool scratchDiscount = false;  // the picked goods show factor and discounted price
    QString newGoodsMode;          // openMode of quick new goods ("添加新商品"); empty: none
    bool warehouseFilter = true;   // "只显示所选仓库的商品信息" (ChkCk) is offered
    QString closeQuestion;         // asked when the picker closes with picked goods
    bool f8Adds = true;            // F8 adds the selected goods item
    // The shared code through which the bill window hands its partner over: the picker
    // takes it as it opens and hands it on to the price dialog and the quick new goods it
    // opens. Null for a picker that lists no partner's goods.
    QString* partnerCode = nullptr;
};

class GoodsPickerDialog : public ScratchPickerDialog {
    Q_OBJECT
public:
    // "加入所选商品" (double click, "选中此商品(&V)"): the price dialog for the goods item
    // of the active tab's current row.
    void addSelected() override;
    // "添加新商品(&W)": quick new goods, which goes on to the price dialog.
    void addNewGoods();

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* classGoodsGrid() const { return classGoods_; }
    DataGrid* recentGrid() const { return recent_; }
    DataGrid* classGrid() const { return classList_; }
    GoodsClassTree* classTree() const { return tree_; }
    QCheckBox* warehouseOnlyBox() const { return warehouseOnly_; }
    // The grid of the active tab.
    DataGrid* activeGrid() const;

protected:
    explicit GoodsPickerDialog(GoodsPickerConfig config, QWidget* parent);
    // Builds the picker; called once by the subclass's constructor, so that the hooks
    // below are the subclass's.
    void build();

    // --- hooks ---
    // Adds the kind's own filters after "只显示所选仓库的商品信息" (ChkCk).
    virtual void addFilters(QGroupBox* box, QHBoxLayout* row) = 0;
    // The third tab: its page, caption and the grid of recent goods on it; a kind
    // without recent goods has no third tab.
    struct RecentPage {
        QWidget* page = nullptr;
        DataGrid* grid = nullptr;
        QString caption;
    };
    virtual RecentPage makeRecentPage(QTabWidget* tabs) {
        Q_UNUSED(tabs);
        return {};
    }
    // Adds the kind's items after the goods popup's "添加新商品(&W)" and separator.
    virtual void addGoodsMenuItems(QMenu* menu) = 0;
    // Sets the filters as every showing starts.
    virtual void resetFilters() = 0;
    // Before a tab's list is reloaded because the tab was chosen.
    virtual void tabChosen(int index) { Q_UNUSED(index); }
    // The statements of the three lists.
    virtual QString goodsSql(Params* params) const = 0;
    virtual QString classGoodsSql(const QString& classSn, Params* params) const = 0;
    // Only asked of a kind with recent goods.
    virtual QString recentSql(Params* params) const {
        Q_UNUSED(params);
        return {};
    }
    // Opens the price dialog for the goods item of that row; false when the item was
    // refused (the picked list is then left as it is).
    virtual bool openPriceDialog(const DataGrid* grid, int row) = 0;

    // Reloads the active list when the button is toggled by the user.
    void reloadWhenToggled(QAbstractButton* button);
    void reloadActive();
    // True while Activate sets the controls (their signals must not reload).
    bool activating_ = false;
    // The bill's partner, taken as the picker opened.
    const QString& partnerSn() const { return partnerSn_; }

    void Activate() override;

private:
    void reloadGoods();
    void reloadClassGoods();
    void reloadRecent();
    void applySearch();
    // The goods lists the picker has (the recent one only when the kind has it).
    QList<DataGrid*> goodsGrids() const;
    // Takes the class of the tree's current node, or of the class grid's current row.
    void takeTreeClass();
    void takeGridClass();

    // Hands the bill's partner on to a window the picker opens.
    void handOverPartner() const;

    GoodsPickerConfig config_;
    QString partnerSn_;
    QLineEdit* search_ = nullptr;
    QCheckBox* warehouseOnly_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTabWidget* classTabs_ = nullptr;
    GoodsClassTree* tree_ = nullptr;
    DataGrid *goods_ = nullptr, *classGoods_ = nullptr, *recent_ = nullptr, *classList_ = nullptr;
    QString classSn_;
};

}  // namespace jxc
