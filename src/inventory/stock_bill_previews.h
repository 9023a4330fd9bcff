#pragma once
// The goods ledger's previews of the stock bills: transfers ("DB"), losses ("BS") and
// overflows ("BY") preview the saved bill on its report.

namespace jxc {

// Adds the stock bills' prefixes to LedgerPreviewDoors().
void RegisterStockBillPreviews();

}  // namespace jxc
