#pragma once
// Salesman sales statistics: the sales bills, customer returns and collections each
// salesman handled, with profit and margin; the goods sold with every sales line of one
// item; the sales lines with their margin; and per salesman the sales, returns,
// collections and commission, broken down by customer.

#include <QString>

#include "datamodule.h"
#include "stat_support_logic.h"

namespace jxc {

struct YwyxstjInput {
    StatPeriod period;
    QString salesman;  // a condition whenever salesmanChosen; none for "所有员工"
    bool salesmanChosen = false;
    QString customerCode;   // picked in the search dialog
    QString warehouseCode;  // the dialog's warehouse (ck_sn); collections then drop out
    QString billKind;       // "销售单", "退货单", "付款单" or empty
};

// Bills (Q_Xstj): djh, khsn, khname, rq, yfje, sfje, lr, lrl, fktype, uname, dnote, aname,
// ckname; newest first, equal dates by number. A sale's payable is shown before its
// discount; a collection of a negative amount shows as payable.
QString YwyxstjBillsSql(const YwyxstjInput& in, Params* params);
// The same bills as a select of the summed fields (yfje, sfje, lr), for the grid's footers.
QString YwyxstjBillsCountSql(const YwyxstjInput& in, Params* params);
// Goods summary (Q_Xstj2): the goods sold or returned in the period (salesman only of the
// filters) with sl, zje, lr and the goods' columns, by goods code.
QString YwyxstjGoodsSql(const YwyxstjInput& in, Params* params);
// Every sales and return line of one goods item (Q_Xstj3), of any date and salesman, by
// number.
QString YwyxstjItemLinesSql(const QString& goodsSn, Params* params);
// Sales lines (Q_Xstj4) with their margin lrl, newest first, then by number.
QString YwyxstjSalesLinesSql(const YwyxstjInput& in, Params* params);
// The same rows as one select of the summed fields, for the grid's count and sums.
QString YwyxstjSalesLinesCountSql(const YwyxstjInput& in, Params* params);

// Salesman totals (Q_Xstj5) over the period: u_sn, u_name, yfje, thje, xssfje, thsfje,
// khfkje, sfje, hjje, wfje, u_tc, tcje; every salesman (or the one of usn when it is not
// empty) by code, with zeros when he has no rows. The commission is empty for an empty
// percentage.
QString SalesmanTotalsSql(const StatPeriod& period, const QString& usn, Params* params);
// Customer breakdown (Q_Xstj6) of one salesman: kh_sn, kh_name, yfje, thje, sfje, hjje,
// wfje of the customers he sold to in the period, by customer code.
QString SalesmanCustomersSql(const StatPeriod& period, const QString& usn, Params* params);

}  // namespace jxc
