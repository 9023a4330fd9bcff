#pragma once
// The purchase receipt's line import: its configuration of the shared line import.

#include "line_import_logic.h"

namespace jxc {

// The purchase receipt's import: template "采购进货单模板.xls", columns 0 goods code,
// 1 goods name, 5 unit price, 6 quantity; status in ts_dzl; rows of status 0 and 1
// become lines of jxc_jhsp.
const LineImportConfig& PurchaseLineImport();

inline const QString kPurchaseImportTemplate = QStringLiteral("采购进货单模板.xls");

// Positions of the columns the purchase import reads.
inline constexpr int kImportColCode = 0;
inline constexpr int kImportColName = 1;
inline constexpr int kImportColPrice = 5;
inline constexpr int kImportColQty = 6;

QString PurchaseImportTemplatePath();

using PurchaseRowCheck = LineRowCheck;

PurchaseRowCheck CheckPurchaseImportRow(const QString& sheetName, bool goodsFound,
                                        const QString& goodsName, const QString& priceText,
                                        const QString& qtyText);

using PurchaseImportCounters = LineImportCounters;

using PurchaseImportRead = LineImportRead;

PurchaseImportRead ReadPurchaseImport(const QString& path);

QString PurchaseImportGridSql();

int ImportPurchaseLines(const QString& billNo, const PurchaseImportRead& read);

}  // namespace jxc
