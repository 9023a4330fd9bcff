#pragma once
// The bill previews of the goods ledger by bill-number prefix, for the bill kinds whose
// prints the program has: purchase receipts "CJ", purchase returns "CT", sales "XS" (also
// exchanges and transfer sales, which are numbered as sales) and customer returns "XT".

namespace jxc {

// Sets the ledger's preview doors of those prefixes.
void RegisterLedgerPreviews();

}  // namespace jxc
