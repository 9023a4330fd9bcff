#pragma once
// What the sales line dialogs, the line import, the customer card and the pending tab
// need of each other, and the doors through which the sales window opens them. The
// window and the pending tab register themselves as hosts when they are created; the
// dialogs register their doors.

#include <QString>
#include <functional>

class QWidget;

namespace jxc {

// The first tab of the sales window: the bill being entered.
class SalesBillHost {
public:
    virtual ~SalesBillHost() = default;
    virtual QString billNo() const = 0;        // label gldjh
    virtual QString warehouseKey() const = 0;  // key of comCk
    // Reopens the line list (Q_Lsxssp) on its last row and updates receivable and
    // received (received := receivable), showing the line commands when there are lines.
    virtual void linesChanged() = 0;
    virtual void focusHandler() = 0;  // comUser
};

// The pending tab "待审核销售单(订单)".
class PendingSalesHost {
public:
    virtual ~PendingSalesHost() = default;
    virtual QString pendingBillNo() const = 0;
    virtual QString pendingWarehouseKey() const = 0;
    virtual qint64 currentPendingLineId() const = 0;
    // Reopens the pending lines after a change and recomputes the bill's receivable.
    virtual void pendingLinesChanged() = 0;
    virtual void runSearch() = 0;
};

SalesBillHost* SalesHost();
void SetSalesHost(SalesBillHost* host);
PendingSalesHost* PendingSalesTabHost();
void SetPendingSalesHost(PendingSalesHost* host);

// Doors of the dialogs and parts the sales window opens; empty until they exist.
struct SalesDoors {
    static inline std::function<QWidget*(QWidget* parent)> makePendingTab;
    static inline std::function<void()> picker;        // TF_Spxs_Add (lineEditMode "xs"/"sh")
    static inline std::function<void()> quickGoods;    // TF_Cgjh_Goods_Add (openMode "spxs")
    static inline std::function<void()> lineEdit;      // TF_Spxs_Modi (lineEditMode set)
    static inline std::function<void()> lineImport;    // TF_Spxs_Import
    static inline std::function<void()> customerCard;  // TF_Spxs_Kh
    static inline std::function<void()> priceDialog;   // TF_Spxs_Sele (openMode set)
};

}  // namespace jxc
