#pragma once
// What the line dialogs, the line import, the partner card and the pending tab of a bill
// window need of the window and of its pending tab, and the doors through which the
// window opens its dialogs. Each bill kind keeps its own registered hosts and doors (its
// dialogs must find its window, not another kind's); the interfaces and the registry
// are the same.

#include <QString>
#include <functional>

class QWidget;

namespace jxc {

// The first tab of a bill window: the bill being entered.
class BillHost {
public:
    virtual ~BillHost() = default;
    virtual QString billNo() const = 0;        // the bill number label
    virtual QString warehouseKey() const = 0;  // key of comCk
    // Reopens the line list on its last row and updates the bill's amount and the amount
    // paid or received (:= the amount), showing the line commands when there are lines.
    virtual void linesChanged() = 0;
    virtual void focusHandler() = 0;  // comUser
};

// The pending tab of a bill window.
class PendingBillHost {
public:
    virtual ~PendingBillHost() = default;
    // The pending bill selected in the list; empty when none.
    virtual QString pendingBillNo() const = 0;
    virtual QString pendingWarehouseKey() const = 0;
    // id of the current line of the selected pending bill (Q_Shsp); 0 when none.
    virtual qint64 currentPendingLineId() const = 0;
    // Reopens the pending lines after a change and recomputes the bill's amount.
    virtual void pendingLinesChanged() = 0;
    // The pending search ("查询(F2)"), run by the window after every set-up.
    virtual void runSearch() = 0;
    // True while the tab has one of its line dialogs open ("新增商品", "修改商品"): the
    // kind's line dialogs then act on the selected pending bill (see
    // BillKindParts::lineWarehouseKey). A host that opens no line dialog keeps the default.
    virtual bool lineDialogOpen() const { return false; }
};

// The doors a bill window opens its parts through: the kind's own static doors, each
// set by the file that builds the part and empty until it exists.
struct BillDoors {
    std::function<QWidget*(QWidget* parent)>* makePendingTab = nullptr;
    std::function<void()>* picker = nullptr;       // old goods ("老商品添加(F2)")
    std::function<void()>* quickGoods = nullptr;   // new goods ("新商品添加(F9)")
    std::function<void()>* lineEdit = nullptr;     // "修改" (currentBillNo = line id)
    std::function<void()>* lineImport = nullptr;   // line import from Excel
    std::function<void()>* partnerCard = nullptr;  // the partner's card
};

// What a bill window hands to its partner's account window ("客户往来帐务(&W)",
// "供货商往来帐务(&W)").
struct PartnerAccountCall {
    QString partnerText;  // the bill's partner box, trimmed
    QString partnerSn;    // the chosen partner's code; empty when none is chosen
    QString openMode;     // the opener's mode: "xsth", "cgth" from the return windows
};

// The partner account windows the bill windows open, one door per partner kind, each set
// where its window is registered. A kind's entries stay off while its door is empty.
// The payment doors open the same windows on their payment detail ("我方付款明细(&Z)",
// "客户回款明细(&Z)").
struct PartnerAccountDoors {
    using Door = std::function<void(const PartnerAccountCall& call)>;
    static inline Door customer;
    static inline Door supplier;
    static inline Door customerPayments;
    static inline Door supplierPayments;
    static Door& of(bool supplierSide) { return supplierSide ? supplier : customer; }
    static Door& paymentsOf(bool supplierSide) {
        return supplierSide ? supplierPayments : customerPayments;
    }
};

// Where a kind keeps its registered hosts.
struct BillHostSlots {
    void (*setHost)(BillHost* host) = nullptr;
    BillHost* (*host)() = nullptr;
    PendingBillHost* (*pendingHost)() = nullptr;
    // A number under which a line was placed for the kind's next new bill (see
    // BillKindParts::heldBillNo); null for a kind without one.
    QString* heldBillNo = nullptr;
};

// The registered hosts and the doors of one bill kind. A kind derives its own struct
// from BillKindParts<itself> (PurchaseDoors, SalesDoors) and so has statics of its own.
// The window and its pending tab register themselves when they are created; each door
// is set by the file that builds its part and is empty until that part exists. This
// keeps a kind's window, its pending tab and its dialogs in separate files that do not
// include each other.
template <class Kind>
struct BillKindParts {
    // The registered hosts; null before their window exists.
    static BillHost* host() { return host_; }
    static void setHost(BillHost* h) { host_ = h; }
    static PendingBillHost* pendingHost() { return pendingHost_; }
    static void setPendingHost(PendingBillHost* h) { pendingHost_ = h; }

    // The warehouse the kind's line dialogs (the goods picker with its price dialog, quick
    // new goods and scratch-line edit) act on: the selected pending bill's while the pending
    // tab has one of them open, otherwise the bill page's (comCk). Empty without the host.
    static QString lineWarehouseKey() {
        if (pendingHost_ && pendingHost_->lineDialogOpen())
            return pendingHost_->pendingWarehouseKey();
        return host_ ? host_->warehouseKey() : QString();
    }

    // The pending tab's widget, created once by the window and placed as its second tab.
    static inline std::function<QWidget*(QWidget* parent)> makePendingTab;
    static inline std::function<void()> picker;       // the goods picker (lineEditMode set)
    static inline std::function<void()> quickGoods;   // quick new goods (openMode set)
    static inline std::function<void()> lineEdit;     // the line edit (currentBillNo = id)
    static inline std::function<void()> lineImport;   // the line import from Excel
    static inline std::function<void()> partnerCard;  // the partner's card
    // The price dialog for the goods item in currentGoodsCode, in the mode set in openMode.
    static inline std::function<void()> priceDialog;
    // The number under which a line was placed before the window opens on a new bill (a
    // quote's line): the window's next set-up that draws this number keeps the lines under
    // it, and forgets the number either way.
    static inline QString heldBillNo;

    // The hosts and doors as the kind's bill window takes them.
    static BillHostSlots hostSlots() { return {&setHost, &host, &pendingHost, &heldBillNo}; }
    static BillDoors doors() {
        return {&makePendingTab, &picker, &quickGoods, &lineEdit, &lineImport, &partnerCard};
    }

private:
    static inline BillHost* host_ = nullptr;
    static inline PendingBillHost* pendingHost_ = nullptr;
};

}  // namespace jxc
