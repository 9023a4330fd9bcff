#pragma once
// Statements of the stock query window: the stock of every goods item over all warehouses
// or in one with its values (tab 1), the stock search by supplier and quantity, the
// purchase and sales figures of every goods item over a period (tab 2) and the goods list
// (tab 3). Every value is bound; each builder returns the statement and fills its params.

#include <QString>

#include "datamodule.h"

namespace jxc {

// The filters of the stock tab (and of the quantity list).
struct StockFilter {
    QString warehouse;          // ck_sn; empty or "-1" for all warehouses
    QString classCode;          // gc_sn of the chosen class; empty for the top class (no condition)
    QString text;               // search text as typed; trimmed and cleaned here
    bool hideZero = false;      // "不显示库存为零的商品"
    bool showDisabled = false;  // "显示禁用商品"
};

// The class, text, zero and disabled conditions on goods "a" and stock "b" (column kcsl),
// each beginning with " and ".
QString StockFilterConditions(const StockFilter& filter, Params* params);

// Tab 1: every goods column and kcsl, xssl, cbjj, kczje, xszje. Over all warehouses the
// average is the quantity-weighted one, rounded to two decimals, when the total is above 0,
// else the preset purchase price g_jj; in one warehouse it is the stored kc_cbj.
QString StockQuerySql(const StockFilter& filter, Params* params);

// The search dialog: the chosen supplier's goods (code prefix; goods without a supplier
// code are never listed), every stock total with its average (0 for a total of 0),
// optionally compared with a quantity. Comparisons other than "=", ">=", "<=", "<>" mean
// none.
struct StockSearch {
    QString warehouse;  // "-1" or empty for all
    QString supplierCode;
    QString comparison;
    int quantity = 0;
};
QString StockSearchSql(const StockSearch& search, Params* params);

// Tab 2: per goods item not disabled and matching the text, the purchase, purchase
// return, sales and customer return quantities and amounts of the period, their nets
// and the total stock. One grouped sum per line table, each joined once to the goods.
QString MovementSummarySql(const QString& from, const QString& to, const QString& text,
                           Params* params);

// Tab 3: the goods with their class name, the disabled ones only when asked.
QString ClassGoodsListSql(bool showDisabled);

// What the minimum and quantity dialogs show of a goods item. The supplier's name is read
// with a left join: goods whose supplier row is gone are found with an empty name.
struct GoodsInfo {
    bool found = false;
    QString sn, name, model, unit, maker, colour, note, supplierName;
    double stock = 0;  // g_kc
    int minimum = 0;   // g_zdkc
};
GoodsInfo ReadGoodsInfo(const QString& goods);

// The first goods item (lowest id) below its minimum stock, or empty.
QString FirstAlertGoods();

}  // namespace jxc
