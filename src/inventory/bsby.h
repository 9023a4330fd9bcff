#pragma once
// The loss and overflow window "商品报损/报溢" (TF_Bsby): the entry page, where a loss bill
// ("BS") or an overflow bill ("BY") of one warehouse is entered and saved, with the goods
// picker (TF_Bsby_Add), the quantity and note dialogs (TF_Bsby_Sele, TF_Bsby_Modi) and the
// confirmation listing the stock before and after (TF_Bsby_Confirm); and the query page
// "报损/报溢查询" with its filter dialog (TF_Bsby_Cx).

#include "basewindow.h"
#include "bsby_logic.h"
#include "bsby_query_logic.h"
#include "report.h"
#include "stock_bill_window.h"
#include "stock_picker.h"
#include "stock_query_page.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace jxc {

class TF_Bsby_Sele : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Sele(QWidget* parent = nullptr);
};

class TF_Bsby_Modi : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Modi(QWidget* parent = nullptr);
};

class TF_Bsby_Add : public StockPickerDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Add(QWidget* parent = nullptr);
};

// "报损确认" / "报溢确认": the bill's lines with the goods' total stock before and after.
// "确定(F5)" sets openMode to "OK".
class TF_Bsby_Confirm : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Bsby_Confirm(QWidget* parent = nullptr);
    // The bill to show at the next activation, with the warehouse as its box shows it.
    void present(LossOverflow kind, const QString& billNo, const QString& warehouseText);
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;

private:
    LossOverflow kind_ = LossOverflow::Loss;
    QString billNo_;
    QLabel* ckCaption_;
    QLabel* ck_;
    QLabel* total_;
    DataGrid* grid_;
};

// "库存报损查询" / "库存报溢查询": warehouse and handler ("-1" for all) and the
// stocktaking check box, which keeps its state between uses.
class TF_Bsby_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Bsby_Cx(QWidget* parent = nullptr);
    void setKind(LossOverflow kind);
    QString ckSn() const;    // empty for all
    QString userSn() const;  // empty for all
    bool stocktakingOnly() const;

protected:
    void Activate() override;

private:
    QLabel* ckCaption_;
    QComboBox* comCk_;
    QComboBox* comUser_;
    QCheckBox* chkPd_;
};

class TF_Bsby : public StockBillWindow {
    Q_OBJECT
public:
    explicit TF_Bsby(QWidget* parent = nullptr);

    const StockBillKind& kind() const override { return LossOverflowKind(kind_); }
    LossOverflow billKind() const { return kind_; }
    QString warehouseKey() const override;
    LossOverflowEntry entry() const;

    StockQueryPage* queryPage() const { return query_; }
    LossOverflowQuery currentQuery() const { return filters_; }

protected:
    void addHeaderFields(QGridLayout* grid) override;
    QWidget* makeQueryPage() override;
    void queryPageEntered() override;
    void resetFields() override;
    QString saveRefusal() const override;
    bool confirmSave() override;
    void post() override;
    void saved() override;
    void openPicker() override;
    void editLine(qint64 lineId) override;
    void lineStateChanged(bool hasLines) override;
    void printBill(bool preview) override;
    QString addRefusal() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setKind(LossOverflow kind);
    void queryKindChanged();
    LossOverflow queryKind() const;

    LossOverflow kind_ = LossOverflow::Loss;
    QComboBox* comDjlx_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QComboBox* comType_ = nullptr;
    StockQueryPage* query_ = nullptr;
    LossOverflowQuery filters_;
};

extern TF_Bsby* F_Bsby;
extern TF_Bsby_Add* F_Bsby_Add;
extern TF_Bsby_Sele* F_Bsby_Sele;
extern TF_Bsby_Modi* F_Bsby_Modi;
extern TF_Bsby_Confirm* F_Bsby_Confirm;
extern TF_Bsby_Cx* F_Bsby_Cx;

TF_Bsby* EnsureBsby();

// The bill report "商品报损单" / "商品报溢单" of the bill under that number: the header as
// given (operatorName printed as 操作员), the lines as stored.
Report LossOverflowReport(LossOverflow kind, const LossOverflowHeader& header);

}  // namespace jxc
