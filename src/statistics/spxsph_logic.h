#pragma once
// Sales ranking: goods ranked by their net quantity sold in a period (all goods, the goods
// of a class), one goods item's sales by customer type, region and name, goods-and-customer
// pairs, and slow movers ranked by the share of their available quantity that was sold.

#include <QString>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

struct SpxsphInput {
    StatPeriod period;
    QString warehouseCode;   // ck_sn, empty for all warehouses
    QString goodsText;       // contained in the goods code, short code or name
    QString classCode;       // class ranking: gc_sn of the chosen class, empty for the root
    QString goodsCode = {};  // a goods item taken from the picker: that item alone, no text
};

// Basic ranking (Q_Xsph1): g_sn, g_name, g_kc, xssl, xsje, xslr, lrl of the enabled goods
// (not the discount goods) sold in the period, by quantity descending, ties by goods code.
QString SpxsphBasicSql(const SpxsphInput& in, Params* params);
// Class ranking (Q_Xsph2): the same with gc_name, the goods of the class and below.
QString SpxsphClassSql(const SpxsphInput& in, Params* params);

// One goods item by customer: the item named by its exact code or name.
enum class ItemRanking { ByType, ByRegion, ByName };
// Q_Xsph3 / Q_Xsph4: kt_name (the type or the region), xssl, xsje; Q_Xsph5: khname, xssl,
// xsje, xslr, lrl; by quantity descending, ties by the grouping text.
QString SpxsphItemSql(ItemRanking by, const StatPeriod& period, const QString& goods,
                      Params* params);

// Pairs (Q_Xsph6): gsn, gname, khname, xssl, xsje, xslr, lrl per goods code and customer
// code, by quantity descending, ties by goods code then customer code.
QString SpxsphPairsSql(const SpxsphInput& in, Params* params);

// Slow movers (Q_Xsph7): g_sn, g_name, cgsl, xssl, g_kc, zzbl of the enabled goods both
// bought and sold in the period, by turnover ascending, ties by goods code.
QString SpxsphSlowSql(const SpxsphInput& in, Params* params);

// The goods picker (Q_Goods6): the enabled goods other than the discount goods with their
// class name, by code.
QString SpxsphPickerSql();

}  // namespace jxc
