#pragma once
// TF_Kccx, the stock query: stock with values by goods item (tab 1), the purchase and sales
// figures of a period (tab 2) and the goods list by class (tab 3); the hub that opens the
// ledger, the reference lists and the correction of an average cost.

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Kccx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx(QWidget* parent = nullptr);

    void runStockQuery();
    void runMovementQuery();
    void showAll();
    void openLedger(const DataGrid* grid);
    void correctAverage();
    void addAlertGoods();
    DataGrid* stockGrid() const { return stock_; }

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterGoodsTab();
    void printStock();
    void printMovements();

    QTabWidget* tabs_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QLineEdit* tsplb_ = nullptr;
    GoodsClassTree* classTree_ = nullptr;
    QWidget* classPanel_ = nullptr;
    QLineEdit* tkey_ = nullptr;
    QCheckBox* chk0_ = nullptr;
    QCheckBox* chkJy_ = nullptr;
    DataGrid* stock_ = nullptr;
    QDateEdit* date1_ = nullptr;
    QDateEdit* date2_ = nullptr;
    QLineEdit* tName_ = nullptr;
    DataGrid* moves_ = nullptr;
    QLineEdit* tbm_ = nullptr;
    QCheckBox* chkDisp_ = nullptr;
    GoodsClassTree* goodsTree_ = nullptr;
    DataGrid* goods_ = nullptr;
    bool initialising_ = false;
};

extern TF_Kccx* F_Kccx;

}  // namespace jxc
