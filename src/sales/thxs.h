#pragma once
// The transfer sale window "调货销售": goods bought from suppliers and sold straight to a
// customer, each line with its supplier and transfer price. Saving settles a difference,
// asks once and posts the sale with one paid purchase receipt per supplier (one
// transaction). The second tab "调货销售查询" looks transfer sales up, previews and
// deletes them. Its flow is the shared bill window's; this file configures it.

#include "settling_sale_window.h"
#include "thxs_logic.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace jxc {

class ThxsQueryTab;

// The prints of a transfer sale: the sales bill, the transfer sales bill (lines by
// supplier at transfer prices, the sale's amounts: yf and sf the receivable and the
// received amount in capitals) and the transfer bill (the lines with the transfer total:
// yf in capitals, sf in figures).
enum class TransferReport { SalesBill, TransferSalesBill, TransferBill };
// The report of that kind for the bill header given (the lines are read under its
// number).
Report MakeTransferReport(const BillHeader& bill, TransferReport kind);
// Previews the report of the posted transfer sale.
void PreviewTransferReport(const QString& billNo, TransferReport kind, QWidget* parent);

class TF_Thxs : public SettlingSaleWindow {
    Q_OBJECT
public:
    explicit TF_Thxs(QWidget* parent = nullptr);

    // Posts the transfer sale on screen (PostTransferSale) with the difference dialog's
    // choice and reminder date.
    void saveCheckedValue() override;
    // A transfer sale is never kept pending.
    void saveNoCheckedValue() override;

    // "从采购进货单导入商品(&Z)": the receipt copy through its door (callerParam "thxs").
    void copyReceipt();
    // After the copy wrote lines onto the bill: the lines and amounts read again, and the
    // customer fixed (field off, its chooser button hidden) until the next bill starts.
    // A copy that wrote nothing leaves the window as it was.
    void receiptLinesCopied();
    // "打印调货销售单(&Y)" and "打印调货单(&Z)": previews of the bill on screen.
    void previewTransferSalesBill();
    void previewTransferBill();

    ThxsQueryTab* queryTab() const { return queryTab_; }
    QAction* receiptCopyAction() const { return receiptCopy_; }

protected:
    QString postRefusal() const override;
    void billStarted() override;

private:
    ThxsQueryTab* queryTab_;
    QAction* receiptCopy_ = nullptr;
    QLineEdit* customerEdit_ = nullptr;
    QPushButton* customerButton_ = nullptr;
};

extern TF_Thxs* F_Thxs;
TF_Thxs* EnsureThxs();

// Sets the transfer window's doors to its line dialogs and to the partner card
// TF_Cgth_Ghs on the bill's customer (presetText "kh").
void RegisterThxsDialogs();

}  // namespace jxc
