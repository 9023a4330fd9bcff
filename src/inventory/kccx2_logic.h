#pragma once
// The quantity stock list: every goods column with kcsl, the total stock over all
// warehouses or the stock in one, under the stock query's filters.

#include "kccx_logic.h"

namespace jxc {

QString QuantityListSql(const StockFilter& filter, Params* params);

}  // namespace jxc
