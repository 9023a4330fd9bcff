#pragma once
// Opening stock: the first stock of a goods item in a warehouse, booked as a stock row,
// the goods' total, the month's settlement and one movement row marked "期初建账";
// and its correction while nothing else has moved the item there.
#include <QString>

#include "datamodule.h"

namespace jxc {

inline const QString kOpeningPartner = QStringLiteral("期初建账");

struct OpeningEntry {
    QString gsn;     // goods code
    QString gname;   // goods name as shown in the dialog
    QString cksn;    // warehouse key
    QString ckname;  // warehouse name
    double qty = 0;
    double cost = 0;
};

// Reads the dialog's two boxes; returns the refusal text (empty when both are valid).
// The quantity must be above 0, the cost a number not below 0 (a "￥" and thousands
// separators are allowed), both within the rule for numbers (numbers_logic.h) and their
// product within the amount limit.
QString ParseOpeningInput(const QString& qtyText, const QString& costText, double* qty,
                          double* cost);

// Goods without a stock row in the warehouse (all of them, or those of one class).
QString GoodsWithoutStockSql(bool byClass, Params* params, const QString& cksn,
                             const QString& classSn = {});
// The warehouse's stock rows; "ggsn" is not empty exactly when the item has business.
QString StockRowsSql(const QString& cksn, Params* params);

// True when the goods item was purchased anywhere, or anything other than its opening
// entry moved it in or out of the warehouse: its opening entry may no longer be changed.
bool OpeningHasBusiness(const QString& gsn, const QString& cksn);

// Books a new opening entry in one transaction. Returns the refusal text, empty on success;
// quantity and cost are held to the same checks as the dialog's, nothing written.
QString AddOpeningStock(const OpeningEntry& entry);
// Changes quantity and cost of the opening entry in one transaction, moving the goods'
// total and the settlement by the difference. Refused after any business.
QString CorrectOpeningStock(const OpeningEntry& entry);

inline const QString kOpeningLockedText = QStringLiteral("该商品发生过业务，不能修改建账信息！");

}  // namespace jxc
