#pragma once
// The sales goods picker "增加商品(商品销售)": the shared goods picker with the preset
// sale price, sorting by sales frequency and the recent goods bought in or sold
// ("最近商品"); the picked goods carry price, discount and quantity, and "确定(F5)" writes
// them onto the sale being entered (lineEditMode "xs") or onto the selected pending bill
// (lineEditMode "sh"). A goods item without stock is refused unless the settings allow it.

#include "goods_picker.h"

class QAction;
class QRadioButton;

namespace jxc {

class TF_Spxs_Add : public GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Add(QWidget* parent = nullptr);

    QCheckBox* frequencyBox() const { return byFrequency_; }
    QRadioButton* recentSalesButton() const { return recentSales_; }
    // "按销售频率排序(&X)" of the goods popup, offered by the exchange picker only.
    QAction* frequencySortItem() const { return frequencySort_; }

protected:
    // exchange: the picker of the goods given out on an exchange (TF_Xshh_Add2).
    TF_Spxs_Add(QWidget* parent, bool exchange);

    void addFilters(QGroupBox* box, QHBoxLayout* row) override;
    RecentPage makeRecentPage(QTabWidget* tabs) override;
    void addGoodsMenuItems(QMenu* menu) override;
    void resetFilters() override;
    void tabChosen(int index) override;
    QString goodsSql(Params* params) const override;
    QString classGoodsSql(const QString& classSn, Params* params) const override;
    QString recentSql(Params* params) const override;
    bool openPriceDialog(const DataGrid* grid, int row) override;
    void editScratchLine(qint64 id) override;
    bool writeScratchToBill() override;

private:
    QString warehouseKey() const;

    bool exchange_ = false;
    QCheckBox* byFrequency_ = nullptr;
    QAction* frequencySort_ = nullptr;
    QRadioButton *recentPurchases_ = nullptr, *recentSales_ = nullptr;
};

extern TF_Spxs_Add* F_Spxs_Add;
TF_Spxs_Add* EnsureSpxsAdd();

// Sets the sales window's doors to the picker, the line edit, the price dialog and quick
// new goods, and registers the price dialog as what quick new goods continues to from
// the sales window ("spxs") and the picker ("spxs_add").
void RegisterSpxsLineDialogs();

}  // namespace jxc
