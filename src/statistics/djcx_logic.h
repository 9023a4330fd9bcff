#pragma once
// The query over all bills: receipts, purchase returns, supplier payments, sales, customer
// returns, collections, transfers, losses and overflows in one list (djh, rq, yfje, sfje,
// zflx, dnote, a_name, ghskh, u_name, ck_name, djh2, dsort), the search over number,
// paper number and note, and the goods lines of one bill.

#include <QString>

#include "datamodule.h"

namespace jxc {

// The list (Q_Djcx1): every bill of the nine kinds, by kind (dsort 1 to 9), each kind
// newest first and then by number, descending. A bill whose partner, handler or
// warehouse row is missing is listed with that name empty. With a search text (trimmed
// and cleaned), only the bills whose number, paper number or note contains it, letter
// case ignored, "%" and "_" matched as themselves. Each kind is read newest first
// through its date index, so the first rows come without reading the rest.
QString DjcxListSql(const QString& search, Params* params);
// The number of rows of that list, counted per kind in SQL.
QString DjcxCountSql(const QString& search, Params* params);

// The kind of a bill number: its first two characters, in capitals.
QString DjcxKind(const QString& billNo);
// The lines of a bill (Q_Djcx2): sl, g_sn, g_name, dw_name, gg_name, color_name in line
// order; empty for a payment, a collection or a number of no listed kind (no lines).
QString DjcxLinesSql(const QString& billNo, Params* params);

}  // namespace jxc
