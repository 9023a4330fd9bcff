#pragma once
// What the search dialog of the bill queries ("查找") hands back to its opener, and how
// the opener reads its warehouse and operator choices as filters.

#include <QString>

namespace jxc {

// The conditions chosen: the period ("yyyy-MM-dd", both ends included), the partner
// text (trimmed) and the partner taken with it, the warehouse key ("-1": all warehouses)
// and the operator's name ("所有操作员": all operators).
struct BillSearchChoice {
    QString date1, date2;
    QString partnerText;
    QString ckSn;
    QString operatorName;
    // The partner taken from the dialog's list while the text shows its name; empty when
    // the text was typed.
    QString partnerSn = {};
};

// The first items of the dialog's lists, standing for no filter.
inline const QString kAllWarehousesKey = QStringLiteral("-1");
inline const QString kAllOperators = QStringLiteral("所有操作员");

// The warehouse filter of a choice: empty for all warehouses.
inline QString SearchWarehouseFilter(const BillSearchChoice& c) {
    return c.ckSn == kAllWarehousesKey ? QString() : c.ckSn;
}
// The operator filter of a choice: empty for all operators.
inline QString SearchOperatorFilter(const BillSearchChoice& c) {
    return c.operatorName == kAllOperators ? QString() : c.operatorName;
}

}  // namespace jxc
