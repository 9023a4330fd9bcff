#pragma once
// Reads of the line dialogs of the bill windows that no bill kind's logic covers.

#include <QString>

namespace jxc {

// The goods classes below the root, in the order they were made: the pickers' class list
// ("操作历史").
QString PickerClassListSql();

// The goods item's preset sale price (g_sj); 0 when there is no such item.
double GoodsPresetSalePrice(const QString& goodsSn);
// The proposed purchase price of a goods item: its average cost g_pjjj, with priceMode
// "1" its last purchase price g_scjj, with "2" its preset purchase price g_jj.
double GoodsProposedPurchasePrice(const QString& goodsSn, const QString& priceMode);

}  // namespace jxc
