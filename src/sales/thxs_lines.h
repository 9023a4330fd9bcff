#pragma once
// The line dialogs of a transfer sale: the goods picker "添加调货商品(调货销售)" with its
// list of picked goods, the entry "调货销售商品信息(调货销售)" of sale price, transfer
// price, quantity and supplier of one goods item, and its edit "调货销售商品信息" of a
// picked or bill line. openMode says where a line goes:
//   "thxsadd"  a picked line of the picker (jxc_tempspxf, ts_dzl = transfer price)
//   "thxs"     a line of the transfer sale on screen (TF_Thxs_Modi: line id in currentBillNo)
//   "thxstm"   a line of the transfer sale, entered from the barcode box

#include "goods_picker.h"
#include "line_price_dialog.h"
#include "taken_box.h"
#include "thxs_logic.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace jxc {

// The supplier chooser "查找供货商(F2)：": suppliers not barred whose name, short code,
// code, telephone or address contains the text; "添加供货商(F8)" and "修改(F9)" open the
// supplier add and modify windows and the list is read again (an added supplier, a
// modified one stays current). True with code and name when one was taken.
bool ChooseSupplier(QWidget* parent, const QString& text, QString* ghsSn, QString* ghsName);

// What the entry and the edit share: the goods item, sale price and quantity with the
// customer's history, the transfer price, the total and the supplier.
class ThxsLineDialog : public LinePriceDialog {
    Q_OBJECT
public:
    // "确定(F5)": quantity 0 and an empty supplier are refused ("数量不能为0，重新输入！",
    // "供货商必须输入！" opening the chooser); a supplier typed over the one taken is resolved
    // to the one supplier of exactly that name (otherwise the chooser opens on it); then the
    // line is written.
    void confirm() override;
    void openSupplierChooser();

    QLineEdit* transferPriceBox() const { return transferPrice_; }
    QLineEdit* supplierBox() const { return supplier_; }
    QLabel* totalLabel() const { return total_; }
    // The supplier the box shows taken; empty when its text was typed over.
    QString supplierCode() const { return supplierBox_.key(); }

protected:
    ThxsLineDialog(const QString& objectName, const QString& title, QWidget* parent);
    void showLine(const QString& goodsSn, const QString& stock, double price, double transferPrice,
                  double qty);
    void showSupplier(const QString& ghsSn);
    void recomputeTotal();
    // Writes the line read from the dialog; false (dialog open) when it could not.
    virtual bool write(const TransferLine& line) = 0;

private:
    QLineEdit* transferPrice_;
    QLineEdit* supplier_;
    QPushButton* supplierButton_;
    QLabel* total_;
    TakenBox supplierBox_;
};

class TF_Thxs_Sele : public ThxsLineDialog {
    Q_OBJECT
public:
    explicit TF_Thxs_Sele(QWidget* parent = nullptr);

protected:
    // The goods item of currentGoodsCode with its proposed prices, quantity 1; the
    // supplier last chosen stays.
    void Activate() override;
    bool write(const TransferLine& line) override;

private:
    QString mode_;
};

class TF_Thxs_Modi : public ThxsLineDialog {
    Q_OBJECT
public:
    explicit TF_Thxs_Modi(QWidget* parent = nullptr);
    qint64 scratchLineId = 0;  // the picked line in mode "thxsadd"

protected:
    void Activate() override;
    bool write(const TransferLine& line) override;

private:
    QString mode_;
    qint64 lineId_ = 0;
};

class TF_Thxs_Add : public GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Thxs_Add(QWidget* parent = nullptr);
    QCheckBox* frequencyBox() const { return byFrequency_; }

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
    QString scratchSql() const override;

private:
    QString warehouseKey() const;
    QCheckBox* byFrequency_ = nullptr;
};

extern TF_Thxs_Sele* F_Thxs_Sele;
extern TF_Thxs_Modi* F_Thxs_Modi;
extern TF_Thxs_Add* F_Thxs_Add;
TF_Thxs_Sele* EnsureThxsSele();
TF_Thxs_Modi* EnsureThxsModi();
TF_Thxs_Add* EnsureThxsAdd();

// Sets the transfer window's doors to these dialogs and registers the entry dialog as the
// follow-up of quick new goods in the modes "thxs" and "thxsadd".
void RegisterThxsLineDialogs();

}  // namespace jxc
