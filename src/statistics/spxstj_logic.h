#pragma once
// Sales statistics: the sales ("xs") and customer return ("xt") movement rows of a period,
// net of returns, as a detail list, a summary per goods item and per goods class; per
// supplier of the goods (bought next to sold) and per customer with that customer's lines
// and goods.

#include <QString>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

// The goods tab's run. The window's warehouse list is the one warehouse test (the filter
// dialog writes its choice into that list); the customer is the goods tab's own, set by
// the filter dialog.
struct SpxstjInput {
    StatPeriod period;
    QString classCode;      // gc_sn of the chosen class, empty for all classes
    QString goodsText;      // contained in the movement row's goods code, short code or name
    QString warehouseCode;  // ck_sn, empty for all warehouses
    QString customerCode;   // kh_sn picked in the filter dialog, empty for all
    QString billKind;       // "销售单", "退货单" or empty for both
    QString user;           // handler name, empty for all
};

// Detail (Q_Sptj1): the lines with lrl, newest date first, a day's lines by id.
QString SpxstjDetailSql(const SpxstjInput& in, Params* params);
// The same rows as one select of the summed fields, for the detail grid's count and sums.
QString SpxstjDetailCountSql(const SpxstjInput& in, Params* params);
// Summary (Q_Sptj2): g_sn, gname (the goods item's name), ghsname (its supplier's name),
// sl, zje, lr, lrl per goods item, by goods code.
QString SpxstjSummarySql(const SpxstjInput& in, Params* params);
// Class (Q_Sptj3): gc_sn, gcname, sl, zje, lr, lrl per class code of the goods, by class
// code; goods without a class row (the discount goods) are left out.
QString SpxstjClassSql(const SpxstjInput& in, Params* params);

// The supplier and customer tabs' run.
struct SpxstjPartnerInput {
    StatPeriod period;
    QString classCode;    // empty for all classes
    QString partnerCode;  // the supplier or customer chosen from the list, empty for all
    // The tab's box names no one partner (a typed name refused): the table lists no row.
    bool noPartner = false;
    QString region;       // z_name, empty for all
    QString partnerType;  // gt_name or kt_name, empty for all
};

// Suppliers (Q_Sptj5): every supplier (barred ones too) with what was bought from it
// (jhsl, jhje, by the rows' own supplier) and what was sold of the goods it supplies
// (xssl, xsje, xslr, by the goods' supplier), xswcl and lrl; by supplier code. Goods whose
// supplier is not an existing supplier count on neither side.
QString SpxstjSupplierSql(const SpxstjPartnerInput& in, Params* params);
// Lines of a supplier's goods (Q_Sptj6): the sold lines of the goods whose supplier is
// supplierCode, with lrl, newest first.
QString SpxstjSupplierLinesSql(const StatPeriod& period, const QString& classCode,
                               const QString& supplierCode, Params* params);
// Customers (Q_Sptj4): ghs_sn, khname, xssl, xsje, xslr, lrl per existing customer, by code.
QString SpxstjCustomerSql(const SpxstjPartnerInput& in, Params* params);
// Lines of a customer (Q_Sptj7), with lrl, newest first.
QString SpxstjCustomerLinesSql(const StatPeriod& period, const QString& classCode,
                               const QString& customerCode, Params* params);
// Goods of a customer (Q_Sptj8): g_sn, gname, ghsname (the goods' supplier), xssl, xsje,
// xslr, lrl per goods item whose supplier exists, by goods code.
QString SpxstjCustomerGoodsSql(const StatPeriod& period, const QString& classCode,
                               const QString& customerCode, Params* params);

}  // namespace jxc
