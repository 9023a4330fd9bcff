#pragma once
// One-value look-ups: existence of a row, the default handler, supplier, customer and
// warehouse that bill windows propose, an import field's key, the last sale price and
// stock quantities; and the reopening of the partner lists.

#include <QString>

#include "datamodule.h"

namespace jxc {

// True when "select <column> from <table> <condition> limit 1" gives a value that is
// not empty; a row whose column is null or empty counts as missing. The condition
// begins with "where" (or is empty) and takes its values through params.
bool RecordExists(const QString& table, const QString& column, const QString& condition,
                  const Params& params = {});

// The employee without a name (the built-in handler), else the first employee.
QString GetDefaultUserSn();
QString GetDefaultUserName();
// The first supplier/customer marked default and not barred, else the first not barred.
QString GetDefaultGhsSn();
QString GetDefaultGhsName();
QString GetDefaultKhSn();
QString GetDefaultKhName();
// The first warehouse marked default, else the first warehouse: its name, its code.
// Windows select the proposed warehouse by its code: two old rows may share a name.
QString GetDefaultCkName();
QString GetDefaultCkSn();
// The first warehouse marked as the counter's; empty when none is.
QString GetPosCkSn();

// i_fieldid of the importable field of that table.
QString GetImportFieldId(const QString& fieldName, const QString& tableName);

// Reopen the data module's supplier and customer lists (partners not barred, by id).
void OpenGhsList();
void OpenKhList();

// The newest sale price of the goods item over all customers; empty when never sold.
QString GetLastSalePrice(const QString& goodsSn);

// Stock of the goods item in the warehouse; "0" when the warehouse holds no row for it.
QString GetStockQty(const QString& ckSn, const QString& goodsSn);
// Scope "all": the goods item's total stock g_kc; any other scope: as GetStockQty.
// "0" when the value is missing.
QString GetStockQtyScoped(const QString& ckSn, const QString& goodsSn, const QString& scope);

}  // namespace jxc
