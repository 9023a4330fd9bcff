#pragma once
// The statements of the supplier account window's tabs 2 to 6: what each supplier
// delivered per goods item, how the goods whose main supplier it is have sold, the
// account of each supplier over a period, our payments and the event log.
//
// Every statement takes the period from..to as "yyyy-mm-dd" texts (inclusive) and the
// search texts as bound "contains" patterns; the period conditions sit inside each branch
// so that the date and supplier indexes bound the rows read. A supplier taken from the
// list into a tab's box is passed as code: the statement then reads that supplier's rows
// alone and leaves the text aside.

#include <QString>

#include "datamodule.h"

namespace jxc {

// The bound "contains" pattern of a search text of the account windows' tabs: trimmed and
// cleaned as the boxes store it.
QString ContainsPattern(const QString& text);
// Whether a pattern of ContainsPattern asks for something: "%%" matches every text.
bool HasSearchText(const QString& pattern);

// The partner codes whose movement rows ever stored a name matching the one parameter (the
// pairs of jxc_wlmc): a statement that searches movement rows by stored name reads the rows
// of these codes by partner and date, then tests the rows themselves.
inline constexpr const char* kStoredNameCodes = "select mc_sn from jxc_wlmc where mc_name like ?";

// Tab 2 reads the period's purchase receipts and purchase returns of the suppliers whose
// code, short code or name contains text (or of the supplier taken, code), goods disabled
// and the discount item left out; a sale or customer return, which keeps its customer's
// code in the same column, is none of them. Both views read these same rows.
// Q_GHsGh (tab 2, "汇总表"): per goods item, the net quantity and amount of those rows
// (purchases less purchase returns) with the latest movement date; by goods code.
QString SupplierSupplySummarySql(const QString& text, const QString& from, const QString& to,
                                 Params* params, const QString& code = {});
// Q_GoodsListGhs (tab 2, "流水表"): those rows one by one, with the note of the receipt of
// the same number; in entry order.
QString SupplierSupplyListSql(const QString& text, const QString& from, const QString& to,
                              Params* params, const QString& code = {});

// Q_GhsXs (tab 3, "汇总表"): per goods item whose main supplier's name, short code or code
// contains text, the net sold quantity, amount and profit (sales less customer returns)
// with the margin in percent; goods narrows to goods whose name, short code or code
// contains it when not empty.
QString SupplierGoodsSalesSummarySql(const QString& text, const QString& goods, const QString& from,
                                     const QString& to, Params* params, const QString& code = {});
// Q_Glist7 (tab 3, "流水表"): the sale and customer-return rows of those goods (the main
// supplier matched by name or short code), newest first; the supplier's name and short
// code as ghsname, ghsjm beside the row's own partner.
QString SupplierGoodsSalesListSql(const QString& text, const QString& goods, const QString& from,
                                  const QString& to, Params* params, const QString& code = {});

// Q_Ghszw (tab 4): one row per supplier whose name or short code contains text (barred
// ones included) with the period's totals: sales xsje and customer returns xsthje of the
// goods whose main supplier it is and their difference xshjje; the payable jhje (= ysje,
// receipts net of purchase returns), the paid sfje (at the bills and by payment rows) and
// the open qkje = jhje - sfje. Each total is summed per supplier first and joined to the
// supplier rows; a missing total is 0. By supplier code. Reads the goods master and the
// sales and return bills' date index (up to a bound) to choose whether the sales totals
// are reached from the suppliers' goods or from the period's bills.
// route forces one way (for tests); Auto chooses as above.
enum class SalesRoute { Auto, ByGoods, ByPeriod };
QString SupplierAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params, SalesRoute route = SalesRoute::Auto,
                               const QString& code = {});

// Q_Xjyh (tab 5): the money paid to and received from the suppliers whose name, short code
// or code contains text: their money-journal rows of payments, receipts and purchase
// returns (amount negated: paid out shows positive) with the warehouse the journal row
// names, and the payment rows that moved no money ("付款单付款", their own amount negated,
// no warehouse); newest first. Each row is listed once with its supplier's name and short
// code (the first supplier of its code).
QString SupplierPaymentsSql(const QString& text, const QString& from, const QString& to,
                            Params* params, const QString& code = {});

// Q_GhsDJ2 (tab 6): every purchase receipt ("采购进货") and purchase return ("采购退货") of
// the period with its payable, paid, open and discount amounts; newest first.
QString SupplierEventsSql(const QString& from, const QString& to, Params* params);

}  // namespace jxc
