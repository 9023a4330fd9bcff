#pragma once
// The Excel import of transfer lines without widgets: the shared line import with the
// columns of the template "库存调拨单模板.xls" and the transfer's lines jxc_dbsp as target.
//
// Sheet columns by position: 0 goods code, 1 goods name, 2 unit, 3 model (规格型号),
// 4 colour (not read), 5 quantity. A row without code or name is skipped (counted among
// the rows as skipped, neither failed nor imported; the summary names it). Unit, model or name
// differing from the goods master gives status 1, imported; no goods item, or a quantity that is
// empty, not a number, not whole or not above 0, status 2. The status is kept in ts_dzl.

#include "line_import_logic.h"

namespace jxc {

inline const QString kTransferImportTemplate = QStringLiteral("库存调拨单模板.xls");

const LineImportConfig& TransferLineImport();

// Reads the workbook into check rows (see ReadLineImport).
LineImportRead ReadTransferImport(const QString& path);

// Adds the rows of status 0 and 1 as lines of the transfer (gl_djh, db_sl, g_sn, a_name)
// in sheet order and empties the scratch list, in one transaction. Returns the number of
// lines written; DbError (nothing written) on failure or without a bill number.
int ImportTransferLines(const QString& billNo, const LineImportRead& read);

}  // namespace jxc
