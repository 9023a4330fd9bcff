#pragma once
// The retail counter's statements without widgets: the sale number, the goods search,
// the working lines of the sale (rows of jxc_lsxssp under its "XS" number), the member
// and his discount, parking and resuming, and the recovery of lines a closed counter
// left behind. Every routine that writes more than one statement runs in one
// transaction and throws DbError on failure, leaving nothing written. The routines that
// change the lines of a number refuse (DbError) a number whose sale is posted.
//
// Counter lines are told from the lines of other sales windows by their marks: a
// counter line always has ls_dhdj set (the discounted price) and ls_dhbz not 1 (1 marks
// a transfer sale's lines, which also set ls_dhdj), and stands under a number that has
// neither a sales header (jxc_lsxsd) nor a pending row (jxc_shdj). The desk sales
// window writes no ls_dhdj. Keep it so: the recovery below relies on it.

#include <QList>
#include <QString>
#include <QStringList>

#include "datamodule.h"

namespace jxc {

// The twelve hot-key functions of jxc_gnb in their table order, and the nine that the
// key dialog assigns (the first three keep F5, F2 and F7).
const QStringList& CounterKeyFunctions();
const QStringList& CounterSettableKeyFunctions();
// gn_jz of the function's row, 0 when there is none (no key matches 0).
int CounterKeyCode(const QString& functionName);

// A number for a fresh sale: GetNextBillNo for "XS", moved on past any number under
// which working lines stand, so that the counter never takes over lines of another sale.
QString DrawCounterBillNo();

// Parks, as "POS" rows under their own number, the counter lines that a counter closed
// without payment (a crash, a killed program) left behind, one transaction. Returns the
// numbers parked. Run at program start after login and when the counter opens.
QStringList ParkStrayCounterLines();

// The goods search of the code box in the warehouse: the statement (for Q_PosGoods) and
// its values. A text equal to some goods' barcode finds those goods; otherwise the goods
// whose code, name or short code contains it. Either way only goods that are not barred,
// have a stock row in the warehouse, and (when zero-stock sales are off or the cost
// method is first in, first out) stock above 0 there. A barcode that several goods items
// carry (an older file may hold such) finds nothing: the search is refused with the items
// named (BarcodeClashText), whether or not they can be sold here.
struct CounterSearch {
    QString sql;
    Params params;
    QString refusal;  // set instead of the statement when the search is refused
};
CounterSearch CounterGoodsSearch(const QString& text, const QString& ckSn);
// The codes the search finds, in its order; none when it is refused.
QStringList CounterFoundGoods(const QString& text, const QString& ckSn);

// What the counter charges for a line, in whole fen: the discounted price ls_dhdj =
// price x factor and the amount ls_zje = quantity x price x factor, each rounded half away
// from zero to two decimals as the amounts show (87.50 x 0.95 = 83.125 gives 83.13). Every
// routine below that writes a line's price, factor or quantity takes its amounts from
// here, so that the lines shown add up to the total charged.
struct CounterLineMoney {
    double net = 0;     // ls_dhdj
    double amount = 0;  // ls_zje
};
CounterLineMoney CounterLineAmounts(double price, double factor, double qty);

// Adds one line of the goods item: price g_sj (with salePriceMode "1" the newest sale
// price when there is one), factor as given (1 without member), amounts in fen; ls_zhje,
// the amount when added, is ls_zje and is not recomputed by later changes. A
// quantity not above 0 is refused ("数量必须大于0，请重新输入！"), nothing added; so is a
// factor that is no number above 0 ("打折率错误，重新输入！") and a number beyond the bounds.
// Returns the refusal, empty when added (*lineId the new id).
QString AddCounterLine(const QString& billNo, const QString& goodsSn, double qty, double factor,
                       qint64* lineId = nullptr);
// New quantity of a line ("数量必须大于0，请重新输入！" when not above 0): the amount follows.
// One transaction.
QString SetCounterLineQuantity(const QString& billNo, qint64 lineId, double qty);
// New price of a line, taken as the price before the member discount: ls_dj becomes it,
// ls_dhdj and ls_zje follow with the line's factor ("单价必须大于0，请重新输入！" when not
// above 0). One transaction.
QString SetCounterLinePrice(const QString& billNo, qint64 lineId, double price);
void DeleteCounterLine(const QString& billNo, qint64 lineId);
void DeleteCounterLines(const QString& billNo);
// The sale's total: sum of ls_zje of its lines, and of its lines other than the discount
// item; the number of lines.
double CounterTotal(const QString& billNo);
double CounterGoodsTotal(const QString& billNo);
int CounterLineCount(const QString& billNo);
// Statement of the lines grid (Q_Posxs) for one number (one parameter).
QString CounterLinesSql();

// A member as the counter shows him.
struct CounterMember {
    QString sn;         // hy_sn
    QString cardNo;     // hy_bh
    QString name;       // hy_name
    QString points;     // hy_jf as text
    QString className;  // hl_name
    QString discount;   // hl_zk as text
};
// Longest card number the member box takes (the width of hy_bh).
inline constexpr int kMemberCardLength = 16;
// The member with that card number; false when none has it. A disabled or expired card
// counts like any other.
bool FindCounterMember(const QString& cardNo, CounterMember* member);
// The factor a member's discount text gives the lines: the text as a number, 1 when it
// holds none. Whether the factor may be used is DiscountFactorRefusal's rule.
double CounterMemberFactor(const QString& discount);
// Reprices every line of the number with the factor (1 removes the member): ls_dzl, and
// ls_dhdj and ls_zje by CounterLineAmounts; ls_dj, ls_sl and ls_zhje stay. One
// transaction. A factor that is no number above 0 is refused with DbError
// ("打折率错误，重新输入！"), nothing changed.
void RepriceCounterLines(const QString& billNo, double factor);

// Whether the number has parked rows.
bool CounterSaleIsParked(const QString& billNo);
// Parks the sale ("挂单"): refused with "不允许重复挂单！" when the number is parked
// already, with "单据中没有业务发生，不能保存！" without lines. Copies the lines as "POS"
// rows and removes them from the sale. One transaction. Returns the refusal, empty when
// parked.
QString ParkCounterSale(const QString& billNo);

// One parked sale of the resume list: its number and the names of its goods, each after
// one blank, in line order (all of them, however long).
struct ParkedCounterSale {
    QString billNo;
    QString goodsNames;
};
QList<ParkedCounterSale> ParkedCounterSales();
// Brings the parked sale back as working lines under its number and removes its parked
// rows. One transaction.
void ResumeCounterSale(const QString& billNo);
// Deletes the parked sale's rows.
void DeleteParkedCounterSale(const QString& billNo);

// Font size of the lines grid (jxc_posfont, 14 when empty or unreadable) and its saving.
int CounterFontSize();
void SaveCounterFontSize(int size);

}  // namespace jxc
