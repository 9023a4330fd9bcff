#pragma once
// The purchase return window "采购退货": goods are returned to a supplier under a "CT"
// number, either picked freely or handed over from a posted receipt (whole or one line),
// with the return value from the stored lines and the amount received back typed;
// saving posts the return after one question. Its flow is the shared return window's;
// this file configures it for purchase returns.

#include "cgth_logic.h"
#include "return_window.h"

namespace jxc {

class ReturnQueryTab;

class TF_Cgth : public ReturnWindow {
    Q_OBJECT
public:
    explicit TF_Cgth(QWidget* parent = nullptr);

    // Posts the return on screen (PostPurchaseReturn), marking its source receipt.
    void saveCheckedValue() override;
    // A return is never kept pending.
    void saveNoCheckedValue() override;
    // The return as the window shows it.
    PurchaseReturn purchaseReturn() const;

    // Hands the posted receipt (whole with lineId 0, else that line) over into this
    // window (prepareFrom over purchase returns): into the return on screen while the
    // window is shown, else under a fresh number, which the next showing keeps. False
    // (message shown, nothing written) when refused.
    bool prepareFromReceipt(const QString& receiptNo, qint64 lineId) {
        return prepareFrom(receiptNo, lineId);
    }
    // "退货信息查询(&Y)": the query tab with the supplier field as its key, queried.
    void queryReturnsOfSupplier();
    // The second tab "退货查询".
    ReturnQueryTab* queryTab() const { return queryTab_; }

protected:
    // "没有可保存的商品！", "请选择供货商！", "请选择经办人！", "请选择仓库！".
    QString saveRefusal(const BillEntry& entry) const override;
    // The posting's own check (PurchaseReturnRefusal).
    QString postRefusal() const override;
    // "整单退货": refused while the return holds lines or lacks supplier, warehouse or
    // handler; else the purchase bill query picks the receipt.
    QString wholeBillRefusal() const override;
    void openBillQuery() override;
    // The purchase bill query is shown (through its door).
    bool billQueryShown() const override;
    void billStarted() override;
    // The showing takes the purchase window's hand-over (its callerTag "cgjh"); the set-up
    // after a save does not.
    void Activate() override;

private:
    bool showingHandOver_ = false;  // the set-up of a showing that has the hand-over
    QPushButton* btnWhole_;
    ReturnQueryTab* queryTab_;
};

extern TF_Cgth* F_Cgth;
TF_Cgth* EnsureCgth();

// Sets the return window's doors to its picker and price dialog, to its line edit
// (TF_Cgjh_Modi in mode "7"), to the partner card TF_Cgth_Ghs and to the search
// dialog TF_Cgth_Zdth_Search of its query tab.
void RegisterCgthDialogs();

// The return's report "采购退货单" with the bill's variables and the lines of linesSql.
Report PurchaseReturnReport(const BillHeader& bill, const QString& linesSql);

}  // namespace jxc
