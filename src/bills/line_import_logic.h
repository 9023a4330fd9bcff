#pragma once
// The Excel import of bill lines without widgets, shared by the purchase and the sales
// line import: a workbook laid out like the import's template is read into check rows
// of the scratch list jxc_tempspxf, and the rows that may be imported become lines of
// the bill open in the window. What differs between the two (the columns read, where
// the status is kept, which statuses go in, the line table) is a LineImportConfig.
//
// Every sheet row gives exactly one check row, in sheet order: a bad cell fails its
// row and never stops the reading, so the n-th check row is the n-th sheet row.

#include <QString>

#include "bill_kind_logic.h"

namespace jxc {

// Check statuses.
enum LineImportStatus {
    kImportRowCorrect = 0,      // imported
    kImportRowNameDiffers = 1,  // the code's goods item has another name
    kImportRowRefused = 2,      // not imported
};

inline const QString kImportNoteCorrect = QStringLiteral("可顺利导入");
inline const QString kImportNoteNameDiffers = QStringLiteral("商品名称和编号不一致");
inline const QString kImportNoteNoGoods = QStringLiteral("商品不存在");
inline const QString kImportNotePriceEmpty = QStringLiteral("单价不能为空");
inline const QString kImportNotePriceNotNumber = QStringLiteral("单价必须为数字");
inline const QString kImportNotePriceNotPositive = QStringLiteral("单价不能为零或负数");
inline const QString kImportNoteQtyEmpty = QStringLiteral("数量不能为空");
inline const QString kImportNoteQtyNotNumber = QStringLiteral("数量必须为数字");
inline const QString kImportNoteQtyNotPositive = QStringLiteral("数量不能为零或负数");
inline const QString kImportNoteQtyNotWhole = QStringLiteral("数量必须为整数");
inline const QString kImportNoteUnitDiffers = QStringLiteral("单位不一致");
inline const QString kImportNoteModelDiffers = QStringLiteral("规格型号位不一致");
inline const QString kImportNoteFactorEmpty = QStringLiteral("打折率不能为空");
inline const QString kImportNoteFactorNotNumber = QStringLiteral("打折率必须为数字");
inline const QString kImportNoteFactorNotPositive = QStringLiteral("打折率不能为零或负数");

// What one line import reads and where it writes.
struct LineImportConfig {
    QString templateFile;  // file name of the template in the template folder
    // Sheet columns by position; price and factor -1 when the import reads none.
    int colCode = 0;
    int colName = 1;
    int colPrice = 5;
    int colQty = 6;
    int colFactor = -1;
    // Unit and model (规格型号) compared with the goods master (status 1 when they
    // differ, or when the master leaves them empty); -1: not compared.
    int colUnit = -1;
    int colModel = -1;
    // Quantities must be whole numbers ("数量必须为整数").
    bool wholeQuantity = false;
    // A sheet row without code or without name gives no check row: it counts among the
    // rows read as skipped, neither failed nor imported, and the summary names it.
    bool skipsRowsWithoutCodeOrName = false;
    // A price of 0 passes (goods given free) or fails with "单价不能为零或负数".
    bool priceMustBePositive = false;
    // Order of the price and quantity checks (the last failing check names the row).
    bool quantityCheckedFirst = false;
    // The scratch column holding the status: "ts_dzl" (no factor read) or "ghs_sn".
    QString statusColumn;
    // Whether rows whose name differs from the code's goods item go in by their code.
    bool importsNameDiffers = false;
    // Copies the importable scratch rows of a read onto the bill; its placeholders:
    // the bill number, the operator, the read's first and last scratch id. The
    // scratch columns are g_sn, ts_dj, ts_sl, ts_zje (and ts_dzl, the factor, when a
    // factor is read); the statement adds "and <status test> order by id".
    QString insertLinesSql;
    QString noBillText;  // the DbError text when no bill is open

    bool importable(int status) const {
        return status == kImportRowCorrect ||
               (importsNameDiffers && status == kImportRowNameDiffers);
    }
};

// Makes the kind's working lines the import's target: insertLinesSql copies the rows
// (price, quantity, amount, the factor where the kind has one) under the bill number
// and the bound operator; noBillText is the kind's.
void SetLineImportTarget(LineImportConfig* config, const BillKindSpec& kind);

// The import's template below the running program's folder.
QString LineImportTemplatePath(const LineImportConfig& config);

// The check of one sheet row. The checks run in this order and the last one that
// applies sets status and message: name differs (1), no such goods (2), price empty,
// not a number or (when the import asks so) not above 0 (2), quantity empty, not a
// number or not above 0 (2) (quantity before price when the import asks so), factor
// empty, not a number or not above 0 (2), then, when no check has refused the row, the
// line's amount price x factor x quantity beyond the amount bound (2).
// Cells are read by the rule for numbers: "nan", "inf" and the like are no number; a
// number beyond its bound (price and factor 10^11, quantity 10^9) fails with
// "<单价>超出范围（绝对值不能超过100000000000）" and counts as no number.
struct LineRowCheck {
    int status = kImportRowCorrect;
    QString note = kImportNoteCorrect;
    bool hasPrice = false;   // the price cell holds a number within its bound
    bool hasQty = false;     // the quantity cell holds a number within its bound
    bool hasFactor = false;  // the factor cell holds a number within its bound
    bool hasAmount = false;  // price, quantity (and factor) give an amount within its bound
    double price = 0;        // rounded to 4 decimals
    double qty = 0;
    double factor = 0;
    double amount = 0;  // price x factor x quantity, rounded
};

// goodsName: g_name of the goods item with the row's code; goodsFound false when
// there is none. All texts trimmed by the caller. A config without a factor column
// ignores factorText.
LineRowCheck CheckLineImportRow(const LineImportConfig& config, const QString& sheetName,
                                bool goodsFound, const QString& goodsName, const QString& priceText,
                                const QString& qtyText, const QString& factorText);

// The cells of one sheet row (trimmed) and the goods item its code names.
struct LineImportCells {
    QString name, unit, model, price, qty, factor;
};
struct LineImportGoods {
    bool found = false;
    QString name, unit, model;
};
// The same check with unit and model: when the config compares them, a differing unit
// ("单位不一致") and then a differing model ("规格型号位不一致") give status 1 before the
// name is compared; the further checks follow as above.
LineRowCheck CheckLineImportRow(const LineImportConfig& config, const LineImportCells& cells,
                                const LineImportGoods& goods);

// Counters of one import.
struct LineImportCounters {
    int total = 0;    // sheet rows read
    int failed = 0;   // rows that do not go in
    int skipped = 0;  // rows without code or name, when the import skips them
    int imported() const { return total - failed - skipped; }
};

// What reading a workbook gave.
struct LineImportRead {
    bool ok = false;  // false: the sheet could not be read; the scratch list is empty
    QString error;    // the reader's text when not ok
    LineImportCounters counters;
    // The block of scratch ids holding this read's check rows, in sheet order
    // (firstId > lastId when the sheet had no rows).
    qint64 firstId = 0;
    qint64 lastId = -1;
};

// Empties the scratch list and reads the sheet named like the file (without its
// last four characters) into check rows, in one transaction: g_sn, ts_dj, ts_sl,
// ts_zje (price x factor x quantity, only when it is within its bound), the factor
// in ts_dzl when one is read, the status in the config's status column, ts_note and
// the operator. The workbook connection is closed again afterwards, also on failure.
// DbError for a failing statement (nothing written then).
LineImportRead ReadLineImport(const LineImportConfig& config, const QString& path);

// The check grid: the scratch rows of the read left-joined with the goods by code,
// in id order, with the sheet row number (rowno), the status symbol (zt), the
// status (st), g_sn, g_name, dw_name, gg_name, color_name, ts_dj, ts_sl, ts_zje,
// ts_dzl and ts_note. Two parameters: firstId and lastId of the read.
QString LineImportGridSql(const LineImportConfig& config);
// The symbol the grid shows for a status.
QString LineImportSymbol(int status);

// Adds the importable check rows of the read as lines of the bill (in id order,
// under the current operator) and empties the scratch list, in one transaction.
// Returns the number of lines written, the read's imported(). DbError on failure (nothing
// written, the scratch list kept), also when billNo is empty or when the scratch list no
// longer holds the read's importable rows.
int ImportLines(const LineImportConfig& config, const QString& billNo, const LineImportRead& read);

// The summary of an import, the same for every line import: "导入完毕\r\n\r\n共n条记录
// \r\n\r\n成功导入m条\r\n\r\n失败k条", followed by "\r\n\r\n跳过j条（缺少商品编号或名称）" when
// rows were skipped, so that imported, failed and skipped rows always add up to the rows
// read.
QString LineImportSummaryText(const LineImportCounters& counters);

}  // namespace jxc
