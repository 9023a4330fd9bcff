#pragma once
// TF_Kccx, the stock query: stock with values by goods item (tab 1), the purchase and sales
// figures of a period (tab 2) and the goods list by class (tab 3); the hub that opens the
// ledger, the reference lists and the correction of an average cost.

#include "basewindow.h"
#include "datamodule.h"
#include "report.h"
#include "stock_window_support.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;
class StockFilterBar;

class TF_Kccx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx(QWidget* parent = nullptr);

    void runStockQuery();
    // "查找": the search dialog; when confirmed its search fills the stock grid and the
    // warehouse box shows its warehouse without running the stock query again.
    void find();
    void runMovementQuery();
    void showAll();
    void openLedger(const DataGrid* grid);
    void correctAverage();
    void addAlertGoods();
    DataGrid* stockGrid() const { return stock_; }
    StockFilterBar* filterBar() const { return filters_; }

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // "拆分(&Y)" ("cf") / "捆绑(&Z)" ("kb") on the current row of the stock tab.
    void openSplitBundle(const char* mode);
    void enterGoodsTab();
    void printStock();
    void printMovements();
    // Opens the stock grid's statement and keeps it for reading the list again.
    void openStock(const QString& sql, const Params& params);
    void filterGoodsByClass(const QString& classSn);
    // The class search box: shows "列表" and selects the first class whose short code or
    // name begins with the text.
    void findClass(const QString& text);

    QTabWidget* tabs_ = nullptr;
    StockFilterBar* filters_ = nullptr;
    QComboBox* comCk_ = nullptr;
    DataGrid* stock_ = nullptr;
    QString lastSql_;
    Params lastParams_;
    PeriodBoxes period_;
    QLineEdit* tName_ = nullptr;
    DataGrid* moves_ = nullptr;
    // The movement list's print heading: the period it was queried over.
    ReportHeading movesHeading_;
    QLineEdit* tbm_ = nullptr;
    QCheckBox* chkDisp_ = nullptr;
    QLineEdit* tlb_ = nullptr;
    QTabWidget* classPages_ = nullptr;
    GoodsClassTree* goodsTree_ = nullptr;
    DataGrid* classList_ = nullptr;
    DataGrid* goods_ = nullptr;
    bool initialising_ = false;
};

extern TF_Kccx* F_Kccx;

}  // namespace jxc
