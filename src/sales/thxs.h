#pragma once
// The transfer sale window "调货销售": goods bought from suppliers and sold straight to a
// customer, each line with its supplier and transfer price. Saving settles a difference,
// asks once and posts the sale with one paid purchase receipt per supplier (one
// transaction). The second tab "调货销售查询" looks transfer sales up, previews and
// deletes them. Its flow is the shared bill window's; this file configures it.

#include "bill_window.h"
#include "thxs_logic.h"

class QAction;

namespace jxc {

class ThxsQueryTab;

// The prints of a transfer sale: the sales bill, the transfer sales bill (lines by
// supplier at transfer prices, the sale's amounts) and the transfer bill (the lines
// with the transfer total).
enum class TransferReport { SalesBill, TransferSalesBill, TransferBill };
// The report of that kind for the bill header given (the lines are read under its
// number).
Report MakeTransferReport(const BillHeader& bill, TransferReport kind);
// Previews the report of the posted transfer sale.
void PreviewTransferReport(const QString& billNo, TransferReport kind, QWidget* parent);

class TF_Thxs : public BillWindow {
    Q_OBJECT
public:
    explicit TF_Thxs(QWidget* parent = nullptr);

    // Posts the transfer sale on screen (PostTransferSale) with the difference dialog's
    // choice and reminder date.
    void saveCheckedValue() override;
    // A transfer sale is never kept pending.
    void saveNoCheckedValue() override;
    SalesBill sale() const;

    // "从采购进货单导入商品(&Z)": the receipt copy through its door (callerParam "thxs").
    void copyReceipt();
    // "打印调货销售单(&Y)" and "打印调货单(&Z)": previews of the bill on screen.
    void previewTransferSalesBill();
    void previewTransferBill();

    ThxsQueryTab* queryTab() const { return queryTab_; }
    QAction* receiptCopyAction() const { return receiptCopy_; }

protected:
    QString postRefusal() const override;
    void askSettlement(double amount, double settled) override;
    void billStarted() override;

private:
    ThxsQueryTab* queryTab_;
    QAction* receiptCopy_ = nullptr;
    QString reminderDate_;  // the difference dialog's date of the last save
};

extern TF_Thxs* F_Thxs;
TF_Thxs* EnsureThxs();

// Sets the transfer window's doors to its line dialogs.
void RegisterThxsDialogs();

}  // namespace jxc
