#pragma once
// Helpers that the postings of every subsystem share: the day's row of business
// figures and the month's stock-settlement rows, the running balance of a cash or
// bank account, a partner's totals for the bill windows and partner cards, a
// supplier's opening payable and the scratch list of picked lines.

#include <QString>

namespace jxc {

// Inserts the day's jxc_tempyyfx row (day "yyyy-mm-dd") with zero figures when missing.
void EnsureDailyTurnoverRow(const QString& day);

// When the month ("yyyy-mm") has no jxc_kcjs rows yet: one row per warehouse, holding
// the warehouse's current stock quantity and value (0 and 0 without stock). Rows
// once made are never recomputed here.
void EnsureStockSnapshotRows(const QString& month);

// Kind "cg" takes the amount off the account's balance, "xs" adds it; any other kind
// does nothing. A negative amount reverses the direction.
void AdjustBankBalance(const QString& accountName, double amount, const QString& kind);

// Fill payableAmount, paidAmount and openAmount for the supplier / customer. The three
// are reset to "0" first, so an unknown partner never shows the previous one's totals.
void LoadGhsBalance(const QString& ghsSn);
void LoadKhBalance(const QString& khSn);

// Writes the supplier's opening-payable row ("期初应付", gf_je 0). The callers pass
// the opening payable negated, so an amount owed to the supplier is stored negative.
void SaveGhsOpeningPayable(const QString& ghsSn, double amount, const QString& note);

// Empties the scratch list of picked lines, whatever operator wrote them.
void ClearTempGoodsList();

}  // namespace jxc
