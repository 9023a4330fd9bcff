#pragma once
// Loss and overflow bills without widgets: the save's checks, the confirmation's rows and
// the posting. A loss writes quantities off one warehouse, an overflow adds them; each line
// is priced at the goods' preset purchase price g_jj when it was picked. The save moves the
// stock row (a missing row is created at the line's price, negative for a loss), the goods'
// total stock and the warehouse's month row at the row's average cost, and books the bill's
// value as one expense ("商品报损支出") or income ("商品报溢收入") row in jxc_yyfy when it
// is not 0. No money, partner, daily-figure or movement rows; stock may go negative.

#include <QString>

#include "stock_bill_logic.h"

namespace jxc {

enum class LossOverflow { Loss, Overflow };

const StockBillKind& LossOverflowKind(LossOverflow kind);
// "商品报损" / "商品报溢".
QString LossOverflowName(LossOverflow kind);

struct LossOverflowEntry {
    LossOverflow kind = LossOverflow::Loss;
    QString billNo;
    QString date;    // "yyyy-mm-dd"
    QString ckSn;    // empty when none chosen
    QString userSn;  // empty when none chosen
    QString note;
};

// The save's checks in order: "请选择商品！", "请选择经办人！", "请选择仓库！", a line whose
// quantity is not above 0 ("数量不能为0，重新输入！"), a number already saved. Empty when it
// may be saved.
QString LossOverflowRefusal(const LossOverflowEntry& entry);

// The confirmation's rows: empties jxc_cfsptmp and fills it with one row per line (goods,
// name, quantity, price, the goods' total stock before and after); returns the bill's total
// amount. One transaction.
double FillLossOverflowConfirm(LossOverflow kind, const QString& billNo);
// The rows the confirmation lists.
QString LossOverflowConfirmSql();

// Posts the bill in one transaction: header (note trimmed, at most 64 characters, cleaned),
// the month's settlement rows made from the stock before the bill, per line the stock row,
// g_kc and the month row (quantity and quantity x the row's average cost), the jxc_yyfy row
// for a total that is not 0 and the log line. DbError with LossOverflowRefusal's message or
// a failing statement's, nothing written.
void PostLossOverflow(const LossOverflowEntry& entry);

// "增加商品报损单<N>，共<n>种商品" / "增加商品报溢单...".
QString LossOverflowLogNote(LossOverflow kind, const QString& billNo, int lines);

}  // namespace jxc
