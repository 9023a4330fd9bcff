#pragma once
// Statements of the stock alerts window: the goods below their minimum stock (all
// warehouses) or every goods item stocked in one warehouse, the purchase, return and sales
// movements of one item, and the change of an item's minimum stock.

#include <QString>

#include "datamodule.h"
#include "kccx_logic.h"

namespace jxc {

// g_sn, g_name, dw_name, gg_name, color_name, g_zdkc and kc. All warehouses: the goods
// whose total g_kc is below g_zdkc, lowest first; one warehouse: every item with a stock
// row there, lowest quantity first. The text matches code, name or short code.
QString AlertGoodsSql(const QString& warehouse, const QString& text, Params* params);

// The movements of one item: purchase receipts, purchase returns, sales and customer
// returns (the ledger's first four kinds, every line kept).
QString AlertMovementsSql(const QString& goods, const QString& from, const QString& to,
                          const QString& warehouse, Params* params);

// Stores the minimum as entered (0 and negative values too). One transaction.
void SetMinimumStock(const QString& goods, int minimum);

}  // namespace jxc
