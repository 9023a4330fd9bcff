#pragma once
// The customer return picker "增加商品(销售退货)": lists the goods that have a stock row
// in the return's warehouse and were sold (with returnSoldOnly on: sold to the return's
// customer), the discount item never among them; takes price and quantity of each
// through the sales price dialog in mode "xsth_add" (no discount, no stock test) and
// writes the picked goods onto the return being entered.

#include "goods_picker.h"

namespace jxc {

class TF_Xsth_Add : public GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Xsth_Add(QWidget* parent = nullptr);

protected:
    void addFilters(QGroupBox* box, QHBoxLayout* row) override;
    void addGoodsMenuItems(QMenu* menu) override;
    void resetFilters() override;
    QString goodsSql(Params* params) const override;
    QString classGoodsSql(const QString& classSn, Params* params) const override;
    // TF_Spxs_Sele in mode "xsth_add" with the row's stock in the warehouse.
    bool openPriceDialog(const DataGrid* grid, int row) override;
    // The line edit TF_Spxs_Modi in mode "xsth_add" on the scratch row.
    void editScratchLine(qint64 id) override;
    bool writeScratchToBill() override;
};

extern TF_Xsth_Add* F_Xsth_Add;
TF_Xsth_Add* EnsureXsthAdd();

}  // namespace jxc
