#pragma once
// The purchase goods picker "增加商品(采购进货)": the shared goods picker with the
// purchase price, the supplier filter, sorting by purchase frequency and the recent
// purchases ("最近进货"); "确定(F5)" writes the picked goods onto the receipt being
// entered (lineEditMode "1") or onto the selected pending bill (lineEditMode "2").

#include "goods_picker.h"

class QAction;
class QPushButton;

namespace jxc {

class TF_Cgjh_Add : public GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Add(QWidget* parent = nullptr);

protected:
    void addFilters(QGroupBox* box, QHBoxLayout* row) override;
    RecentPage makeRecentPage(QTabWidget* tabs) override;
    void addGoodsMenuItems(QMenu* menu) override;
    void resetFilters() override;
    QString goodsSql(Params* params) const override;
    QString classGoodsSql(const QString& classSn, Params* params) const override;
    QString recentSql(Params* params) const override;
    bool openPriceDialog(const DataGrid* grid, int row) override;
    void editScratchLine(qint64 id) override;
    bool writeScratchToBill() override;

private:
    QCheckBox* supplierOnly_ = nullptr;
    QPushButton* sortButton_ = nullptr;
};

extern TF_Cgjh_Add* F_Cgjh_Add;
TF_Cgjh_Add* EnsureCgjhAdd();

// Sets the purchase window's doors to the picker, the line edits and quick new goods,
// the supplier card's door to the price dialog, and registers the price dialog as what
// quick new goods continues to from the purchase window ("cgjh") and the picker
// ("cgjh_add").
void RegisterCgjhLineDialogs();

}  // namespace jxc
