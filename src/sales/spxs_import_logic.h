#pragma once
// The Excel import of sales lines without widgets: the shared line import of
// cgjh_import_logic with the columns of the template "商品销售单模板.xls" and the
// sale's working lines jxc_lsxssp as target.
//
// Sheet columns by position: 0 goods code, 1 goods name, 5 unit price, 6 discount
// factor, 7 quantity. The check row keeps the factor in ts_dzl and the status ("0",
// "1", "2") in ghs_sn. Only rows of status 0 go in: a row whose name differs from the
// code's goods item is shown but left out and counted as failed.

#include "line_import_logic.h"

namespace jxc {

inline const QString kSalesImportTemplate = QStringLiteral("商品销售单模板.xls");

inline constexpr int kSalesImportColCode = 0;
inline constexpr int kSalesImportColName = 1;
inline constexpr int kSalesImportColPrice = 5;
inline constexpr int kSalesImportColFactor = 6;
inline constexpr int kSalesImportColQty = 7;

const LineImportConfig& SalesLineImport();

QString SalesImportTemplatePath();

// The check of one sheet row (see CheckLineImportRow): a price, quantity or factor
// that is empty, not a number or not above 0 refuses the row.
LineRowCheck CheckSalesImportRow(const QString& sheetName, bool goodsFound,
                                 const QString& goodsName, const QString& priceText,
                                 const QString& factorText, const QString& qtyText);

// Reads the workbook into check rows (see ReadLineImport). The amount ts_zje is
// price x factor x quantity, as on every sales line.
LineImportRead ReadSalesImport(const QString& path);

// Adds the rows of status 0 as working lines of the sale in jxc_lsxssp (gl_djh, ls_dj,
// ls_sl, ls_zje, ls_dzl, ls_zhje = ls_zje, g_sn, a_name) in sheet order and empties the
// scratch list, in one transaction. Returns the number of lines written; DbError
// (nothing written) on failure or without a bill number.
int ImportSalesLines(const QString& billNo, const LineImportRead& read);

}  // namespace jxc
