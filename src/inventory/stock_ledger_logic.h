#pragma once
// The goods stock ledger: every stock movement of one goods item recorded by the lines of
// the twelve bill kinds, over a period and optionally in one warehouse, and the item's
// present stock per warehouse.
//
// Each kind is one arm of a "union all" (two identical lines of one bill stay two rows) and
// carries the goods, date and warehouse conditions itself, so that every arm reads its line
// table through the goods index instead of the whole union being filtered afterwards.
// Rows come by kind, then date, bill number and line.

#include <QList>
#include <QString>

#include "datamodule.h"

namespace jxc {

// The movement kinds (the xh column).
enum class LedgerKind {
    PurchaseReceipt = 1,
    PurchaseReturn = 2,
    Sale = 3,
    CustomerReturn = 4,
    TransferOut = 5,
    TransferIn = 6,
    Loss = 7,
    Overflow = 8,
    SplitSource = 9,
    SplitPart = 10,
    BundleMade = 11,
    BundlePart = 12,
};

struct LedgerFilter {
    QString goods;      // g_sn
    QString from, to;   // "yyyy-MM-dd", both inclusive
    QString warehouse;  // ck_sn; empty or "-1" for every warehouse
};

// The ledger's statement over the given kinds (all twelve when empty) with its parameters.
// Columns: rq, djh, dnote, ghskh, rksl, cksl, dj, zje, ck_sn, ck_name, u_name, a_name,
// g_sn, xh, line_id. Warehouse, goods and date are joined and tested inside every arm;
// handler and partner names are read with left joins (a bill keeps its rows when its
// handler or partner row is gone); a bill whose warehouse row is gone is not listed.
QString LedgerSql(const LedgerFilter& filter, Params* params, const QList<LedgerKind>& kinds = {});

// The item's stock rows: g_sn, g_name, ck_name, kc_sl, dw_name, gg_name, color_name by
// warehouse code. One parameter: the goods code.
QString LedgerStockSql();

// The lines of a sale as the ledger previews it: the lines with a discount factor above 0,
// with the goods' columns and sj = ls_dj x ls_dzl. One parameter: the bill number.
QString LedgerSaleLinesSql();

// The bill-number prefixes of the movement kinds ("CJ", "CT", "XS", "XT", "DB", "BS", "BY",
// "CF", "KB"), in the order of the bill filter menu.
const QStringList& LedgerBillPrefixes();
// The prefix of a bill number when it is one of those, else empty.
QString LedgerBillPrefix(const QString& billNo);

}  // namespace jxc
