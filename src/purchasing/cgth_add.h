#pragma once
// The return's line dialogs: the goods picker "增加商品(采购退货)", which lists the goods
// that may be returned (with returnSuppliedOnly on only those the supplier delivered),
// refuses goods without stock unless returns without stock are allowed, and writes the
// picked goods onto the return being entered; and the price dialog "商品信息(采购退货)"
// for one goods item, with its purchase history and the supplier's quotes.

#include "goods_picker.h"
#include "line_price_dialog.h"

namespace jxc {

class TF_Cgth_Add : public GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Add(QWidget* parent = nullptr);

protected:
    void addFilters(QGroupBox* box, QHBoxLayout* row) override;
    void addGoodsMenuItems(QMenu* menu) override;
    void resetFilters() override;
    QString goodsSql(Params* params) const override;
    QString classGoodsSql(const QString& classSn, Params* params) const override;
    // The stock gate ("库存为零不能退货！"), then the price dialog.
    bool openPriceDialog(const DataGrid* grid, int row) override;
    // The line edit in mode "6" on the scratch row.
    void editScratchLine(qint64 id) override;
    bool writeScratchToBill() override;
};

class TF_Cgth_Sele : public LinePriceDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Sele(QWidget* parent = nullptr);
    // "确定(F5)": a scratch row with the price and quantity (checked as every line is).
    void confirm() override;

protected:
    void Activate() override;
};

extern TF_Cgth_Add* F_Cgth_Add;
extern TF_Cgth_Sele* F_Cgth_Sele;
TF_Cgth_Add* EnsureCgthAdd();
TF_Cgth_Sele* EnsureCgthSele();

}  // namespace jxc
