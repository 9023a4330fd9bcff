#pragma once
// What the purchase line dialogs, the line import, the supplier card and the pending
// tab need of each other, and the doors through which the purchase window opens them.
// The window and the pending tab register themselves as hosts when they are created;
// the dialogs register their doors. This keeps the window, its pending tab and its
// dialogs in separate files that do not include each other.

#include <QString>
#include <functional>

class QWidget;

namespace jxc {

// The first tab of the purchase window: the bill being entered.
class PurchaseBillHost {
public:
    virtual ~PurchaseBillHost() = default;
    virtual QString billNo() const = 0;        // label jsn
    virtual QString warehouseKey() const = 0;  // key of comCk
    // Reopens the line list (Q_Jhsp) on its last row and updates payable and paid
    // (paid := payable), showing the line commands when there are lines.
    virtual void linesChanged() = 0;
    virtual void focusHandler() = 0;  // comUser
};

// The pending tab "待审核采购单(订单)".
class PendingPurchaseHost {
public:
    virtual ~PendingPurchaseHost() = default;
    // The pending bill selected in the list; empty when none.
    virtual QString pendingBillNo() const = 0;
    virtual QString pendingWarehouseKey() const = 0;
    // id of the current line of the selected pending bill (Q_Shsp); 0 when none.
    virtual qint64 currentPendingLineId() const = 0;
    // Reopens the pending lines after a change and recomputes the bill's payable.
    virtual void pendingLinesChanged() = 0;
    // The pending search ("查询(F2)"), run by the window after every set-up.
    virtual void runSearch() = 0;
};

// The registered hosts; null before their window exists.
PurchaseBillHost* PurchaseHost();
void SetPurchaseHost(PurchaseBillHost* host);
PendingPurchaseHost* PendingHost();
void SetPendingHost(PendingPurchaseHost* host);

// Doors of the dialogs and parts the purchase window opens. Each is set by the file
// that builds it and left empty until it exists.
struct PurchaseDoors {
    // The pending tab's widget, created once by the window and placed as its second tab.
    static inline std::function<QWidget*(QWidget* parent)> makePendingTab;
    static inline std::function<void()> picker;           // TF_Cgjh_Add (lineEditMode set)
    static inline std::function<void()> quickGoods;       // TF_Cgjh_Goods_Add (openMode set)
    static inline std::function<void()> lineEdit;         // TF_Cgjh_Modi2 (currentBillNo = id)
    static inline std::function<void()> pendingLineEdit;  // TF_Cgjh_Modi (lineEditMode "5")
    static inline std::function<void()> lineImport;       // TF_Cgjh_Import
    static inline std::function<void()> supplierCard;     // TF_Cgjh_Ghs
    // TF_Cgjh_Sele for the goods item in currentGoodsCode, in the mode set in openMode.
    static inline std::function<void()> priceDialog;
};

}  // namespace jxc
