#pragma once
// The exchange sale window as its line dialogs see it (the window registers itself when
// it is created; until then the dialogs that need it refuse to write), and the dialogs
// that put goods taken back onto an exchange.

#include <QString>

class QAction;

#include "line_edit_dialog.h"
#include "line_price_dialog.h"
#include "scratch_picker.h"
#include "spxs_add.h"

namespace jxc {

class ExchangeBillHost {
public:
    virtual ~ExchangeBillHost() = default;
    virtual QString billNo() const = 0;
    virtual QString warehouseKey() const = 0;  // key of comCk
    virtual QString warehouseName() const = 0;
    // Reloads the line list, shows the "￥" sign and the line buttons.
    virtual void linesChanged() = 0;
    // Puts the focus on the handler (comUser), where a picker that copied its lines
    // leaves the operator.
    virtual void focusHandler() = 0;
};

ExchangeBillHost* ExchangeHost();
void SetExchangeHost(ExchangeBillHost* host);

// --- the return-side dialogs of an exchange -------------------------------------------

class DataGrid;

// "商品信息(销售换货-退回商品)": price and quantity of a goods item taken back
// (currentGoodsCode, its stock in the exchange warehouse in dialogResult); appends a
// scratch row without discount. No price or stock question on this side.
class TF_Xshh_Sele : public LinePriceDialog {
    Q_OBJECT
public:
    explicit TF_Xshh_Sele(QWidget* parent = nullptr);
    void confirm() override;

protected:
    void Activate() override;
};

// The return-side line edit: a scratch row of the taken-back picker (lineEditMode
// "xshh_add", scratchLineId) or a taken-back line of the exchange (lineEditMode "xshh",
// line id in currentBillNo), shown with a positive quantity.
class TF_Xshh_Modi : public LineEditDialog {
    Q_OBJECT
public:
    explicit TF_Xshh_Modi(QWidget* parent = nullptr);
    void confirm() override;

protected:
    void Activate() override;
};

// "增加商品(销售换货)": the goods the exchange's customer has bought, with their stock in
// the exchange warehouse; picked goods collect in the scratch list and go onto the
// exchange as taken-back lines (negative quantity and amounts) on "确定(F5)".
class TF_Xshh_Add : public ScratchPickerDialog {
    Q_OBJECT
public:
    explicit TF_Xshh_Add(QWidget* parent = nullptr);
    void addSelected() override;  // "加入所选商品" (F8, double click)
    DataGrid* goodsGrid() const { return goods_; }
    // "按销售频率排序(&X)" of the goods popup.
    QAction* frequencySortItem() const { return frequencySort_; }

protected:
    void Activate() override;
    void editScratchLine(qint64 id) override;
    bool writeScratchToBill() override;

private:
    void applySearch();
    QString customerSn_;  // the bill's customer, taken as the picker opened
    QLineEdit* search_;
    DataGrid* goods_;
    QAction* frequencySort_;
};

// "增加商品(商品换货)": the sales picker over the exchange warehouse's goods; the goods
// given out go onto the exchange as ordinary sales lines.
class TF_Xshh_Add2 : public TF_Spxs_Add {
    Q_OBJECT
public:
    explicit TF_Xshh_Add2(QWidget* parent = nullptr) : TF_Spxs_Add(parent, true) {}
};

extern TF_Xshh_Add* F_Xshh_Add;
extern TF_Xshh_Add2* F_Xshh_Add2;
TF_Xshh_Add2* EnsureXshhAdd2();
TF_Xshh_Add* EnsureXshhAdd();
extern TF_Xshh_Sele* F_Xshh_Sele;
extern TF_Xshh_Modi* F_Xshh_Modi;
TF_Xshh_Sele* EnsureXshhSele();
TF_Xshh_Modi* EnsureXshhModi();

}  // namespace jxc
