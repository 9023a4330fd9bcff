#pragma once
// The sale of lent goods without widgets: the whole open quantity of one lend row is
// given back under an "HH" number and sold under an "XS" number through the sales
// posting (money journal "商品销售", account, customer counter and balance, day and
// month figures at the warehouse's average cost kc_cbj, movement row with its profit at
// that same cost, movement journal, quantity sold and the goods' sales counter); the stock
// already left at lending, the handler's counter is not raised. The movement row keeps
// the cost the figures booked, so that a deletion takes back exactly that however the
// average moves later.
// One transaction with its log line; DbError on refusal, nothing written.

#include <QString>

namespace jxc {

// The next "XS" number of today (the relations clock); a later date change keeps it.
QString NextLentSaleNo();

// What the sale window hands over.
struct LentGoodsSale {
    qint64 lendId = 0;
    QString billNo;  // the "XS" number shown
    QString date;    // "yyyy-mm-dd"
    QString userSn;
    QString userName;
    QString note;
    double price = 0;
    double paid = 0;
    QString account;    // name of the account receiving the money, as the box shows it
    QString accountSn;  // its key where the window has one: the account so named now
};
// Why the sale is refused, empty when it may be saved: no handler "请选择经办人！", no
// account "请选择收款账户！", a price or paid amount that is no number or negative
// ("销售单价不能为负数！", "实付金额不能为负数！"), a lend row that is gone, an open
// quantity (read now) of 0 or less "该借货商品已经全部归还，不能转销售！", a date out of
// range.
QString LentGoodsSaleRefusal(const LentGoodsSale& s);
// Saves the sale and returns the "XS" number written: the one shown, or a fresh one of
// today when that number has a posted sale meanwhile; working lines left under it are
// dropped.
QString SaveLentGoodsSale(const LentGoodsSale& s);

// Log and note texts of the sale.
inline const QString kLentSaleGiveBackNote = QStringLiteral("还货：借货转销售");
inline const QString kLentSaleNote = QStringLiteral("销售：借货转销售");

}  // namespace jxc
