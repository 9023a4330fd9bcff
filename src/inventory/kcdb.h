#pragma once
// The stock transfer window "库存调拨" (TF_Kcdb) with its goods picker (TF_Kcdb_Add), the
// quantity dialogs (TF_Kcdb_Sele, TF_Kcdb_Modi), the Excel import of lines (TF_Kcdb_Import)
// and the query tab "库存调拨查询" with its filter dialog (TF_Kcdb_Cx).

#include "basewindow.h"
#include "kcdb_logic.h"
#include "kcdb_query_logic.h"
#include "line_import_dialog.h"
#include "report.h"
#include "stock_bill_window.h"
#include "stock_picker.h"
#include "stock_query_page.h"

class QComboBox;

namespace jxc {

class TF_Kcdb_Sele : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Sele(QWidget* parent = nullptr);
};

class TF_Kcdb_Modi : public StockQtyDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Modi(QWidget* parent = nullptr);
};

class TF_Kcdb_Add : public StockPickerDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Add(QWidget* parent = nullptr);
};

class TF_Kcdb_Import : public LineImportDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Import(QWidget* parent = nullptr);
};

// "库存调拨高级查询": source and target warehouse and handler, "-1" meaning all.
class TF_Kcdb_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcdb_Cx(QWidget* parent = nullptr);
    QString ckOut() const;
    QString ckIn() const;
    QString userSn() const;

protected:
    void Activate() override;

private:
    QComboBox* comCk_;
    QComboBox* comCk2_;
    QComboBox* comUser_;
};

class TF_Kcdb : public StockBillWindow {
    Q_OBJECT
public:
    explicit TF_Kcdb(QWidget* parent = nullptr);

    const StockBillKind& kind() const override { return TransferBillKind(); }
    QString warehouseKey() const override;
    TransferEntry entry() const;
    void importLines();  // "从Excel导入库存调拨单(&E)"

    StockQueryPage* queryPage() const { return query_; }
    TransferQuery currentQuery() const { return filters_; }

protected:
    void addHeaderFields(QGridLayout* grid) override;
    QWidget* makeQueryPage() override;
    void queryPageEntered() override;
    void resetFields() override;
    QString saveRefusal() const override;
    bool confirmSave() override;
    void post() override;
    void openPicker() override;
    void editLine(qint64 lineId) override;
    void lineStateChanged(bool hasLines) override;
    void printBill(bool preview) override;
    QString addRefusal() const override;

private:
    void previewVoucher(const TransferVoucherHeader& header, bool preview);

    QComboBox* comCk_ = nullptr;
    QComboBox* comCk2_ = nullptr;
    StockQueryPage* query_ = nullptr;
    TransferQuery filters_;
};

extern TF_Kcdb* F_Kcdb;
extern TF_Kcdb_Add* F_Kcdb_Add;
extern TF_Kcdb_Sele* F_Kcdb_Sele;
extern TF_Kcdb_Modi* F_Kcdb_Modi;
extern TF_Kcdb_Import* F_Kcdb_Import;
extern TF_Kcdb_Cx* F_Kcdb_Cx;

TF_Kcdb* EnsureKcdb();

// The voucher "库存调拨单" of a transfer: its header as given, its lines as stored.
Report TransferVoucherReport(const TransferVoucherHeader& header);

}  // namespace jxc
