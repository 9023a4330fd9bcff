#pragma once
// TF_Cfkb "商品拆分捆绑": the split tab, the bundle tab (each a wizard of three steps) and the
// history tab "拆分、捆绑查询", with the goods list panel (RzPanel_Goods over Q_Goods3) the
// entry tabs pick from. Opened by the main window (openMode empty) and by the goods pickers
// of the sales and exchange windows (openMode "cf"/"kb", currentGoodsCode, billMode the
// warehouse code). It hands nothing back.

#include "basewindow.h"
#include "cfkb_logic.h"

class QFrame;
class QLineEdit;
class QTabWidget;

namespace jxc {

class CfkbHistoryPage;
class CfkbTab;
class DataGrid;
class PanelOver;

class TF_Cfkb : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cfkb(QWidget* parent = nullptr);

    CfkbTab* splitTab() const { return tabs_[0]; }
    CfkbTab* bundleTab() const { return tabs_[1]; }
    CfkbHistoryPage* historyPage() const { return history_; }
    QTabWidget* pages() const { return pages_; }

    // The goods list for a tab: its single item (component false) or a component, filtered
    // by the text; shown unless show is false. Returns false when refused (no warehouse).
    bool openGoods(CfkbTab* tab, bool component, const QString& filter, bool show = true);
    bool goodsShown() const;
    DataGrid* goodsGrid() const { return goods_; }
    // "确定(F5)" of the list: the current (or first shown) row to the tab; false when empty.
    bool takeGoods();
    void hideGoods();
    // Moves the list to the row of that goods code; false when it is not listed.
    bool locateGoods(const QString& goodsSn);

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void tabEntered(int index);
    void filterGoods(const QString& text);

    QTabWidget* pages_;
    CfkbTab* tabs_[2];
    CfkbHistoryPage* history_;
    QFrame* goodsPanel_;
    PanelOver* goodsOver_;
    QLineEdit* goodsSearch_;
    DataGrid* goods_;
    CfkbTab* pickFor_ = nullptr;
    bool pickComponent_ = false;
};

extern TF_Cfkb* F_Cfkb;
TF_Cfkb* EnsureCfkb();

// Sets the pickers' door to the window (openMode, currentGoodsCode and billMode set while it
// shows, openMode and billMode given back afterwards) and the ledger's previews of "CF" and
// "KB" bills.
void RegisterCfkbDoors();

}  // namespace jxc
