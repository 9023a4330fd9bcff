#pragma once
// TF_Kcbj "库存报警查询": the goods below their minimum stock (all warehouses) or every
// goods item stocked in one warehouse, with the purchase, return and sales movements of
// the current item; TF_Kcbj_Modi changes an item's minimum stock.

#include "basewindow.h"
#include "stock_window_support.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace jxc {

class DataGrid;

class TF_Kcbj_Modi : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcbj_Modi(QWidget* parent = nullptr);
    void confirm();

protected:
    void Activate() override;

private:
    QLabel* info_[9] = {};
    QSpinBox* tsl_ = nullptr;
    QString goods_;  // the goods item handed over as the dialog opened
};

class TF_Kcbj : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcbj(QWidget* parent = nullptr);
    void runGoodsQuery();
    void runMovementQuery();
    // "修改数量": the minimum of the current item over all warehouses.
    void modifyMinimum();

protected:
    void Activate() override;

private:
    void openGoods(const QString& sql, const Params& params);

    QLineEdit* tkey_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QLabel* khmsg_ = nullptr;
    PeriodBoxes period_;
    DataGrid* goods_ = nullptr;
    DataGrid* moves_ = nullptr;
    bool initialising_ = false;
    // The goods list's last statement, read again after a minimum was changed.
    QString lastSql_;
    Params lastParams_;
};

extern TF_Kcbj* F_Kcbj;
extern TF_Kcbj_Modi* F_Kcbj_Modi;

}  // namespace jxc
