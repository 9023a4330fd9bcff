#pragma once
// TF_Kccx2 "库存查询": the quantity in stock of every goods item, over all warehouses or
// in one, without costs or values.

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Kccx2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx2(QWidget* parent = nullptr);
    void runQuery();

protected:
    void Activate() override;

private:
    QComboBox* comCk_ = nullptr;
    QLineEdit* tsplb_ = nullptr;
    GoodsClassTree* classTree_ = nullptr;
    QLineEdit* tkey_ = nullptr;
    QCheckBox* chk0_ = nullptr;
    QCheckBox* chkJy_ = nullptr;
    DataGrid* grid_ = nullptr;
    bool initialising_ = false;
};

extern TF_Kccx2* F_Kccx2;

}  // namespace jxc
