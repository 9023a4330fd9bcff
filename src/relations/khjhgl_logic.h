#pragma once
// The lending management's searches without widgets: the lend list with the give-backs
// of a goods item, the summaries by customer and by goods with their lend rows, and the
// rows and header of a lending bill for printing. Every statement binds its values.

#include <QMap>
#include <QString>

#include "datamodule.h"
#include "name_match_logic.h"

namespace jxc {

// The search state of a tab.
struct LendSearch {
    QString from, to;           // period of jh_rq, "yyyy-mm-dd", inclusive
    QString customerCode;       // a customer taken from the list; empty for none
    QString customerText;       // else the customer text ("全部客户" counts as empty)
    QString ckSn, userSn;       // warehouse and handler filters; empty for none
    bool showReturned = false;  // also lend rows with nothing open
};

// Lend rows of the search with goods, customer, warehouse, stock row and handler, the
// amount zje = jh_sl x kc_cbj; newest first.
QString LendListSql(const LendSearch& s, Params* params);
// Give-back rows of a goods item (all customers and dates) with goods and handler:
// sl = -jh_sl, zje = -jh_sl x jh_dj; in id order.
QString GiveBackRowsSql(const QString& goodsSn, Params* params);
// One row per customer: khsn, khname, khlwje, jhsl, jhje, khlxr.
QString CustomerSummarySql(const LendSearch& s, Params* params);
// The lend rows of one customer in the search's period and filters, newest first.
QString CustomerLendRowsSql(const LendSearch& s, const QString& khSn, Params* params);
// One row per goods item whose code, name or short code contains goodsText: gsn, gname,
// dwname, ggname, colorname, jhsl. The customer filters as in the lend list.
QString GoodsSummarySql(const LendSearch& s, const QString& goodsText, Params* params);
// The lend rows of one goods item in the search's period and filters, newest first.
QString GoodsLendRowsSql(const LendSearch& s, const QString& goodsSn, Params* params);

// The printed lending bill: its rows with goods columns and g_jj in id order (one
// parameter, the number), and the header variables from its first row (ckName,
// jhDate, Note, uName, khName, khLxr, khTele, khAddress).
QString LendBillPrintSql();
QMap<QString, QString> LendBillPrintHeader(const QString& billNo);

}  // namespace jxc
