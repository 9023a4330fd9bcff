#pragma once
// TF_Kccx2 "库存查询": the quantity in stock of every goods item, over all warehouses or
// in one, without costs or values.

#include "basewindow.h"
#include "report.h"

namespace jxc {

class DataGrid;
class StockFilterBar;

class TF_Kccx2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx2(QWidget* parent = nullptr);
    void runQuery();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StockFilterBar* filters_ = nullptr;
    DataGrid* grid_ = nullptr;
    // The print heading: the warehouse and class the list was queried for.
    ReportHeading heading_;
};

extern TF_Kccx2* F_Kccx2;

}  // namespace jxc
