#pragma once
// The stock transfer without widgets: the save's checks and its posting. A transfer takes
// each line's quantity out of the source warehouse at that warehouse's average cost and
// puts it into the target warehouse, where it is averaged into an existing stock row by
// the purchase rule (a new row takes the source cost); both warehouses' month rows move by
// the same value, the goods' total stock stays as it is. No money, partner, daily-figure
// or movement rows are written. Stock may go negative through an existing row.

#include <QString>

#include "stock_bill_logic.h"

namespace jxc {

// The transfer on screen.
struct TransferEntry {
    QString billNo;
    QString date;         // "yyyy-mm-dd"
    QString ckOut, ckIn;  // warehouse keys; empty when none chosen
    QString userSn;       // handler key; empty when none chosen
    QString note;
};

// The save's checks in order, each with its message; empty when it may be saved:
// "没有调拨商品，不能保存！", "请选择经办人！", "请选择调出仓库！", "请选择调入仓库！",
// "调出仓库与调入仓库不能相同！" (the same warehouse key: two warehouses may share a
// name), then a line whose goods item has no stock row in the source warehouse:
// "商品[名称]在调出仓库中没有库存记录，不能调拨！", and a number already saved.
QString TransferRefusal(const TransferEntry& entry);

// Posts the transfer in one transaction: the header (note trimmed, cut to 64 characters
// and cleaned), the month's settlement rows made from the stock before the transfer, then
// per line in line order: source kc_sl - q at its cost c; target + q averaged with c (a
// new target row at c); month rows of source - (q, q x c) and target + (q, q x c); then the
// log line "增加库存调拨单<N>，共<n>种商品". DbError with TransferRefusal's message, or a
// failing statement's, and nothing written.
void PostTransfer(const TransferEntry& entry);

// The log line of a saved transfer.
QString TransferLogNote(const QString& billNo, int lines);

}  // namespace jxc
