#pragma once
// TF_Spxsph "商品销售排行": goods ranked by their net quantity sold in a period (all goods,
// the goods of a class), one goods item's sales by customer type, region and name, the
// goods-and-customer pairs, and the slow movers; goods put on the purchase and return
// reference lists from the rankings; each tab printed and exported.

#include "basewindow.h"
#include "spxsph_logic.h"
#include "stat_support.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;
class GoodsClassTree;
class PanelOver;

class TF_Spxsph : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Spxsph(QWidget* parent = nullptr);

    enum Tab { BasicTab, ClassTab, ItemTab, PairsTab, SlowTab };
    QTabWidget* tabs() const { return tabs_; }
    BillQueryPanel* panel(int tab) const { return panels_[tab]; }
    QComboBox* warehouseBox(int tab) const;
    GoodsClassTree* classTree() const { return tree_; }
    QWidget* picker() const { return picker_; }
    DataGrid* pickerGrid() const { return pickerGrid_; }
    ChartView* basicChart() const { return basicChart_; }
    ChartView* pairsChart() const { return pairsChart_; }
    // The "商品信息" block: code, name, unit, model.
    QString itemInfo() const;

    void runStatistics() override;  // 查询(F2) of the tab in front
    void showPicker();              // the goods picker filtered by the typed text
    void takeGoods();               // 确定(F5) of the picker
    void customerRanking();         // 该商品客户消费排行(&X)
    // 添加到进货参考中 / 添加到退货参考中 of the tab in front.
    void addToReference(bool purchase);
    void showReference(bool purchase);  // 进货参考 / 退货参考
    void printList();
    void exportList();
    // The grid that 导出 writes now: the table of the tab in front.
    DataGrid* exportedGrid() const;
    void drawBasicChart();
    void drawPairsChart();

protected:
    void Activate() override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpxsphInput input(int tab, const BillQuery& q) const;
    void resetTab(int tab);
    void fillItemInfo(const QString& sn, const QString& name, const QString& unit,
                      const QString& model);
    QWidget* buildTab(int tab);

    QTabWidget* tabs_;
    BillQueryPanel* panels_[5] = {};
    QComboBox* warehouses_[5] = {};
    DataGrid *basic_, *classes_, *byType_, *byRegion_, *byName_, *pairs_, *slow_;
    GoodsClassTree* tree_;
    QWidget* picker_;
    PanelOver* pickerOver_;
    DataGrid* pickerGrid_;
    QLabel* info_[4];
    QRadioButton *bar_, *pie_;
    QComboBox *basicShow_, *pairsShow_;
    ChartView *basicChart_, *pairsChart_;
    QString pickedCode_, pickedName_;  // the item picked for "商品明细排行"
    QString pairsGoods_;               // the goods item "客户排行" hands the pairs tab
    bool activating_ = false;
};

extern TF_Spxsph* F_Spxsph;

}  // namespace jxc
