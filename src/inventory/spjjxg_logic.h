#pragma once
// The correction of the moving-average cost of one stock row (one goods item in one
// warehouse) by hand, and the list of stock rows it works on.

#include <QString>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

// The text of the refusal of a negative average.
inline const QString kNegativeAverageRefused = QStringLiteral("均价不能为负数！");

// Stock rows (every jxc_kcsp column with g_name, dw_name, gg_name, ck_name) of goods not
// barred and other than "00000000", matching the text on code, short code or name, in one
// warehouse (empty or "-1": all), only those with average 0 when asked; by goods code.
QString AverageCostListSql(const QString& text, const QString& warehouse, bool zeroOnly,
                           Params* params);

// The average box as its refusals name it ("新均价").
const NumberField& AverageField();

// Sets kc_cbj of that stock row and nothing else (quantity, quantity sold, the goods'
// averages, the month rows and the log stay). Returns the refusal text (nothing written)
// for a negative value or no number, else empty. One transaction.
QString SetStockAverageCost(const QString& goods, const QString& warehouse, double average);

}  // namespace jxc
