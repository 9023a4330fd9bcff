#pragma once
// Helpers that the postings of every subsystem share: the day's row of business
// figures and the month's stock-settlement rows, the running balance of a cash or
// bank account, a partner's totals for the bill windows and partner cards, a
// supplier's opening payable and the scratch list of picked lines.

#include <QString>

namespace jxc {

// Inserts the day's jxc_tempyyfx row (day "yyyy-mm-dd") with zero figures when missing.
void EnsureDailyTurnoverRow(const QString& day);

// The month's stock settlement (jxc_kcjs): one row per month ("yyyy-mm") and warehouse
// holding the stock at the start (js_qcsl, js_qczje) and at the end (js_sl, js_zje) of the
// month as the bills entered so far make it, and the month's own purchases and sales.
//
// When the month has no rows yet: one row per warehouse of jxc_ckxx. Rows once made are
// never recomputed here. A warehouse's new row starts, at its start and end alike, from
// the start of the warehouse's nearest later month that has a row; without one, from the
// warehouse's stock now (0 and 0 without stock), counting the goods lent out of it that
// are neither given back nor sold. Every writer of a month's stock calls this (or
// EnsureStockSnapshotRow) for the month before it moves any stock row.
void EnsureStockSnapshotRows(const QString& month);
// The month's rows as above, then the warehouse's row of the month when the month's rows
// still lack it (a warehouse added after they were made), started the same way.
void EnsureStockSnapshotRow(const QString& month, const QString& ckSn);

// Kind "cg" takes the amount off the account's balance, "xs" adds it; any other kind
// does nothing. A negative amount reverses the direction. The new balance is rounded to
// the 4 decimals of the money columns, so that many movements add up exactly.
void AdjustBankBalance(const QString& accountName, double amount, const QString& kind);

// A partner's totals as the bill windows and partner cards show them: the amount due
// (payable / receivable), the amount settled and the open amount, as text. An unknown
// partner has "0" in all three.
struct PartnerBalance {
    QString payable = QStringLiteral("0");
    QString paid = QStringLiteral("0");
    QString open = QStringLiteral("0");
};
// The totals of the supplier / customer. The windows copy them into payableAmount,
// paidAmount and openAmount, where the partner windows read them.
PartnerBalance LoadGhsBalance(const QString& ghsSn);
PartnerBalance LoadKhBalance(const QString& khSn);

// Writes the supplier's opening-payable row ("期初应付", gf_je 0). The callers pass
// the opening payable negated, so an amount owed to the supplier is stored negative.
void SaveGhsOpeningPayable(const QString& ghsSn, double amount, const QString& note);

// Empties the scratch list of picked lines, whatever operator wrote them.
void ClearTempGoodsList();

// A text the user typed (a note, a paper document number) as every posting stores it:
// cleaned with SanitizeSqlTextShort, so that no control character (a NUL), no lone
// surrogate and no line break of a one-line box reaches the books. A text that either
// cleaning routine has cleaned stays as it is, so a writer further on may pass it again.
QString PostedText(const QString& text);

// --- steps of a bill posting -----------------------------------------------------
// Each posting (purchase, return, sale, counter sale) is built from these steps and
// runs them inside its own transaction. Amounts are rounded to 4 decimals when written.

// One row of the money journal jxc_xjyh. The partner columns carry the supplier or
// the customer; amount is signed as the account moves (a payment is negative).
struct MoneyJournalEntry {
    QString date;           // xj_rq "yyyy-mm-dd"
    QString billNo;         // gl_djh
    QString kind;           // xj_dlx, e.g. "采购进货", "商品销售"
    double amount = 0;      // xj_je
    QString handlerName;    // u_name
    QString partnerName;    // ghs_name
    QString partnerSn;      // ghs_sn
    QString warehouseName;  // ck_name
    QString account;        // xj_kmmc: yh_name of the account
    QString note;           // xj_note: the user's text, stored as PostedText gives it
    QString operatorName;   // a_name
    // The note is the program's own text (a counter sale's payment line with its amount):
    // stored as it is.
    bool ownNote = false;
    // The keys of the handler, warehouse and account, where the caller has them: the row
    // then stores their names as stored now, not as a box showed them.
    QString handlerSn;    // u_sn
    QString warehouseSn;  // ck_sn
    QString accountSn;    // yh_sn
};
// Writes the journal row and moves the account's balance by its signed amount. A key that
// names no row refuses the row with DbError ("请选择经办人！", "请选择仓库！", "请选择账户！").
void PostMoneyJournal(const MoneyJournalEntry& entry);

// A bill's deletion takes its money back: every journal row of the number leaves its
// account again and is deleted. The rows are kept in jxc_xjyhsc with the operator who
// deleted them and when, so that the shift handover counts the money the deletion moved in
// the deleting operator's shift, and the money the rows had moved in their own shift.
// Runs inside the caller's transaction.
void RemoveMoneyJournal(const QString& billNo);

// Figures added to the day's row of jxc_tempyyfx (created first when missing).
struct DailyFigures {
    double purchaseQty = 0;     // yy_cgsl
    double purchaseAmount = 0;  // yy_cgje
    double salesQty = 0;        // yy_xssl
    double salesAmount = 0;     // yy_xsje
    double salesCost = 0;       // yy_xscb
    double salesProfit = 0;     // yy_xslr
};
void AddDailyFigures(const QString& day, const DailyFigures& figures);

// Figures added to the month's settlement row of one warehouse in jxc_kcjs, made first
// when missing (EnsureStockSnapshotRow), so that no posting's figures are lost. A change of
// the stock (quantity or value) moves the stock at the start and the end of every later
// month of the warehouse as well; the month's own purchases and sales stay with the month.
// The one routine through which postings, deletions, corrections and stock bills move a
// month's stock.
struct MonthFigures {
    double stockQty = 0;        // js_sl
    double stockValue = 0;      // js_zje
    double salesQty = 0;        // js_xssl
    double salesAmount = 0;     // js_xsje
    double salesProfit = 0;     // js_xslr
    double salesCost = 0;       // js_xscb
    double purchaseQty = 0;     // js_cgsl
    double purchaseAmount = 0;  // js_cgje
};
void AddMonthFigures(const QString& month, const QString& ckSn, const MonthFigures& figures);

// The column of jxc_tempspbd that a movement's quantity goes into.
enum class MovementJournalKind {
    Purchase,        // t_cg
    PurchaseReturn,  // t_ct
    Sale,            // t_xs
    CustomerReturn,  // t_xt
};
// One row of the goods movement journal: the quantity in its kind's column, 0 in the others.
void WriteMovementJournal(const QString& date, const QString& goodsSn, const QString& goodsName,
                          MovementJournalKind kind, double qty, const QString& operatorName);

// Receives qty of a goods item into a warehouse's stock row (jxc_kcsp) at the line's
// price and amount: the moving-average cost becomes
// round((kc_sl * kc_cbj + amount) / (kc_sl + qty) + 0.0005, 2), or the price when the
// new quantity is 0. A missing stock row is created with qty, price and quantity sold 0.
void ReceiveStockAtAverageCost(const QString& ckSn, const QString& goodsSn, double qty,
                               double price, double amount);

// Issues qty of a goods item sold from a warehouse: the stock row (jxc_kcsp) loses qty
// and counts it as sold (kc_xssl); a missing row is created with -qty, the goods' preset
// purchase price g_jj as cost and qty sold. The goods row loses qty from g_kc and counts
// one more sale (g_xspl). Stock may become negative; the moving-average costs are not
// touched.
void IssueSoldStock(const QString& ckSn, const QString& goodsSn, double qty);

// Issues qty of a goods item returned to its supplier from a warehouse: the stock row
// (jxc_kcsp) loses exactly qty and counts nothing as sold; a missing row is created with
// -qty, cost price and quantity sold 0. The goods row loses qty from g_kc. Stock may
// become negative; the moving-average costs are not touched.
void IssueReturnedStock(const QString& ckSn, const QString& goodsSn, double qty, double price);

// Receives qty of a goods item back into a warehouse without averaging (lent goods given
// back): the stock row (jxc_kcsp) gains exactly qty, its cost untouched; a missing row is
// created with qty, the goods' preset purchase price g_jj as cost and quantity sold 0.
// The goods row gains qty in g_kc. A negative qty issues instead.
void ReceiveStockUnaveraged(const QString& ckSn, const QString& goodsSn, double qty);

// Counts qty of a goods item as sold from a warehouse whose stock it left before (a
// transfer sale, a sale of lent goods): kc_xssl gains qty, kc_sl and g_kc stay; a missing
// row is created with quantity 0, the goods' preset purchase price g_jj as cost and qty
// sold.
void CountSoldStock(const QString& ckSn, const QString& goodsSn, double qty);

}  // namespace jxc
