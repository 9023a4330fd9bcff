#pragma once
// What the line dialogs, the line import, the partner card and the pending tab of a bill
// window need of the window and of its pending tab, and the doors through which the
// window opens its dialogs. Each bill kind keeps its own registered hosts and doors (its
// dialogs must find its window, not another kind's); the interfaces are the same.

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

// Where a kind keeps its registered hosts.
struct BillHostSlots {
    void (*setHost)(BillHost* host) = nullptr;
    BillHost* (*host)() = nullptr;
    PendingBillHost* (*pendingHost)() = nullptr;
};

}  // namespace jxc
