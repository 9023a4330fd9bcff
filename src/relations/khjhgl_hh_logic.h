#pragma once
// Give-backs of lent goods without widgets: one give-back row ("HH" number) against one
// lend row, the lend row's open quantity lowered and the goods received back into its
// warehouse without averaging. One transaction with its log line; DbError on refusal,
// nothing written.

#include <QString>

namespace jxc {

// A lend row as the give-back and sale windows show it (the management list's row).
struct LendRow {
    qint64 id = 0;
    QString khSn, khName, ckSn, ckName, goodsSn, goodsName, lendDate, billNo;
    double openQty = 0;    // jh_sl: what is still out
    double salePrice = 0;  // g_sj
    bool found = false;
};
// The saved lend row of that id (found false for none).
LendRow ReadLendRow(qint64 id);
// The customer's open lend rows with the goods' columns, in id order (one parameter):
// g_sn, jh_sl, g_name, dw_name, gg_name, color_name.
QString OpenLendRowsSql();

// The next "HH" number for the date "yyyy-mm-dd" (today by the relations clock when the
// date cannot be read).
QString NextGiveBackNo(const QString& date);

// What the give-back window hands over.
struct GiveBack {
    qint64 lendId = 0;
    QString billNo;  // the "HH" number shown; a number taken meanwhile is drawn afresh
    QString date;    // "yyyy-mm-dd"
    QString userSn;  // handler key
    QString note;
    double qty = 0;
};
// Why the give-back is refused, empty when it may be saved: no handler "请选择经办人！",
// a quantity that is no number, 0 "数量不能为0，重新输入！", negative
// "数量不能为负数，重新输入！", a fraction, more than the row's open quantity (read now)
// "还货数量不能大于借货数量！", a lend row that is gone, a date out of range.
QString GiveBackRefusal(const GiveBack& g);
// Saves the give-back; returns the number written.
QString SaveGiveBack(const GiveBack& g);

}  // namespace jxc
