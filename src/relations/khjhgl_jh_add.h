#pragma once
// The goods picker of the lending bill ("增加借货商品") with its quantity dialog
// ("商品信息(商品借货)") and line dialog ("商品信息"): the stock pickers' dialogs over the
// goods of the bill's warehouse, confirming the chosen goods as lines of the lending bill.

#include <functional>

#include "stock_picker.h"

namespace jxc {

class TF_Khjhgl_Jh_Sele : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Jh_Sele(QWidget* parent = nullptr);
};

class TF_Khjhgl_Jh_Modi : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Jh_Modi(QWidget* parent = nullptr);
};

class TF_Khjhgl_Jh_Add : public StockPickerDialog {
    Q_OBJECT
public:
    // billNo and warehouseKey: the lending bill's; linesChanged: its lines to reload.
    TF_Khjhgl_Jh_Add(std::function<QString()> billNo, std::function<QString()> warehouseKey,
                     std::function<void()> linesChanged, QWidget* parent = nullptr);
};

extern TF_Khjhgl_Jh_Sele* F_Khjhgl_Jh_Sele;
extern TF_Khjhgl_Jh_Modi* F_Khjhgl_Jh_Modi;
extern TF_Khjhgl_Jh_Add* F_Khjhgl_Jh_Add;

// The line dialog, created on first use.
TF_Khjhgl_Jh_Modi* LendLineDialog();

}  // namespace jxc
