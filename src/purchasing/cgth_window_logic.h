#pragma once
// The statements of the purchase return window that its kind alone runs (the posting and
// the hand-over of a receipt are in cgth_logic.h).

#include <QString>

#include "datamodule.h"

namespace jxc {

// The line list of the return window (Q_Thsp): the return's lines in jxc_thsp with their
// goods' columns, in line order. One parameter: the return number.
QString ReturnWindowLinesSql();
// The lines of the return as its print shows them. One parameter: the return number.
QString ReturnPrintLinesSql();

// The goods the return picker lists: not barred, the discount item left out; with
// suppliedOnly only the goods on a posted receipt of the supplier. With a class, only
// the goods of that very class, the most purchased first; otherwise in goods order.
// Each row carries its total stock (g_kc) as kc_sl, the lists' "库存数".
QString ReturnPickerGoodsSql(bool suppliedOnly, const QString& ghsSn, const QString* classSn,
                             Params* params);

// Whether the return picker lets a goods item with that total stock (g_kc) be returned:
// the stock rounded to whole units (halves to the even neighbour) is positive, or returns
// without stock are allowed (allowZeroStock on) under a cost method other than "1".
bool ReturnStockAllows(double totalStock, const QString& allowZeroStock, const QString& costMethod);

}  // namespace jxc
