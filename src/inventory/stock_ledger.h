#pragma once
// TF_Kccx_Mx "商品库存明细表(...)": every stock movement of the goods item handed over in
// currentGoodsCode as the window opens (kept as its own) over a period, optionally in one
// warehouse, and its stock per warehouse. "查看单据" previews the bill of a movement through the
// door of its number's prefix.

#include <QHash>
#include <QMenu>
#include <functional>

#include "basewindow.h"
#include "stock_window_support.h"

class QComboBox;

namespace jxc {

class DataGrid;

// The bill preview of a movement: the bill number, the movement's warehouse name, date
// and handler name, and the window to preview over.
struct LedgerMovement {
    QString billNo, warehouseName, date, handlerName;
};
using LedgerPreviewDoor = std::function<void(const LedgerMovement&, QWidget*)>;
// The preview doors by bill-number prefix ("CJ", "XS", ...): set by the program for the
// bill kinds whose prints exist; a prefix without a door says that its preview is not
// available.
QHash<QString, LedgerPreviewDoor>& LedgerPreviewDoors();
inline const QString kPreviewMissing = QStringLiteral("该类单据暂不能预览。");

class TF_Kccx_Mx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Mx(QWidget* parent = nullptr);

    void runQuery();
    void viewBill();
    // "单据过滤": keeps the rows whose number contains the text (all for an empty one).
    void filterBills(const QString& text);

protected:
    void Activate() override;

private:
    QString goods_;  // the goods item handed over as the window opened
    PeriodBoxes period_;
    QComboBox* comCk_ = nullptr;
    DataGrid* moves_ = nullptr;
    DataGrid* stock_ = nullptr;
};

extern TF_Kccx_Mx* F_Kccx_Mx;

}  // namespace jxc
