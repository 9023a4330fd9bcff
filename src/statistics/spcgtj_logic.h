#pragma once
// Purchase statistics: the purchase receipt ("cj") and purchase return ("ct") movement
// rows of a period as a detail list, a summary per goods item and a summary per class.

#include <QString>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

// The filter the search dialog leaves for one run of the detail and summary lists.
struct SpcgtjFilter {
    QString supplierCode;  // picked from the list; wins over the typed text
    QString supplierText;  // typed supplier text
    QString user;          // handler name
    QString billKind;      // "进货单", "退货单" or empty
    QString warehouse;     // warehouse code
    bool isEmpty() const {
        return supplierCode.isEmpty() && supplierText.isEmpty() && user.isEmpty() &&
               billKind.isEmpty() && warehouse.isEmpty();
    }
};

struct SpcgtjInput {
    StatPeriod period;
    QString classCode;  // gc_sn of the chosen class, empty for all classes
    QString goodsText;  // contained in the goods code, short code or name
    SpcgtjFilter filter;
};

// Detail (Q_GList10): the lines, newest date first, equal dates in entry order.
QString SpcgtjDetailSql(const SpcgtjInput& in, Params* params);
// The same rows as one select of the summed fields, for the detail grid's count and sums.
QString SpcgtjDetailCountSql(const SpcgtjInput& in, Params* params);
// Summary (Q_GHZ): one row per goods item (gname, dwname, ggname, colorname, ghsname as
// the greatest of its rows; sl, zje summed), by goods code.
QString SpcgtjSummarySql(const SpcgtjInput& in, Params* params);
// Class (Q_GHZ2): gcname, sl, zje per class code (period and class only), by class code.
QString SpcgtjClassSql(const SpcgtjInput& in, Params* params);

}  // namespace jxc
