#pragma once
// The purchase ("j") and return ("t") reference lists in jxc_ckjth: the lists, the goods
// finder's three searches and the writes of the quantity dialog. A goods item has at most
// one entry per list; the writes keep it so. They record intentions only: no stock, bill
// or account is touched.

#include <QDate>
#include <QString>

#include "datamodule.h"
#include "kccx_logic.h"

namespace jxc {

inline const QString kPurchaseList = QStringLiteral("j");
inline const QString kReturnList = QStringLiteral("t");

// The entries of one list with their goods' g_name, dw_name, gg_name, color_name, g_kc, in
// the order they were added. One parameter: the flag.
QString ReferenceListSql();

// Whether the goods item has an entry on the list.
bool OnReferenceList(const QString& goods, const QString& flag);
// The entry's quantity (0 without an entry).
double ReferenceQuantity(const QString& goods, const QString& flag);

// Adds the goods item to the list with its supplier's present name and the date; when it
// is already listed its quantity changes instead. Writes nothing and returns false when
// the goods item does not exist. One transaction.
bool AddToReferenceList(const QString& goods, const QString& flag, int quantity,
                        const QDate& today);
// Changes the quantity of the item's entry (date and supplier name stay). One transaction.
void ChangeReferenceQuantity(const QString& goods, const QString& flag, int quantity);
// Deletes one entry by its id. One transaction.
void DeleteReferenceEntry(qint64 id);

// The finder's condition search: goods not disabled, other than "00000000", in the class
// (prefix; empty: every goods item), whose net sales of the period (sales lines minus
// customer return lines) are not 0 and exceed the sales threshold or whose total stock is
// below the stock threshold. Columns g_sn, g_name, dw_name, gg_name, color_name, g_kc,
// gc_name, xssl.
QString ConditionSearchSql(const QString& classCode, const QString& from, const QString& to,
                           int salesAbove, int stockBelow, Params* params);
// The goods search: goods with stock rows, xssl the quantity sold over all time; the text
// matches code, name or short code; alertsOnly keeps the goods below their minimum.
QString GoodsSearchSql(const QString& text, bool alertsOnly, Params* params);
// The supplier search: the goods of the supplier supplierCode (one taken from the list), or,
// without it, the goods whose supplier's code, name or short code contains text.
QString SupplierSearchSql(const QString& text, Params* params,
                          const QString& supplierCode = QString());

}  // namespace jxc
