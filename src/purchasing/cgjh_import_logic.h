#pragma once
// The Excel import of purchase lines without widgets: a workbook laid out like the
// template "采购进货单模板.xls" is read into check rows of the scratch list
// jxc_tempspxf (status in ts_dzl, message in ts_note), and the rows that may be
// imported become lines of the open receipt in jxc_jhsp.
//
// Sheet columns by position: 0 goods code, 1 goods name, 5 unit price, 6 quantity.
// Every sheet row gives exactly one check row, in sheet order: a bad cell fails its
// row and never stops the reading, so the n-th check row is the n-th sheet row.

#include <QString>

namespace jxc {

inline const QString kPurchaseImportTemplate = QStringLiteral("采购进货单模板.xls");

// Positions of the columns the import reads.
inline constexpr int kImportColCode = 0;
inline constexpr int kImportColName = 1;
inline constexpr int kImportColPrice = 5;
inline constexpr int kImportColQty = 6;

// Check statuses (ts_dzl).
enum PurchaseImportStatus {
    kImportRowCorrect = 0,      // imported
    kImportRowNameDiffers = 1,  // imported by its code
    kImportRowRefused = 2,      // not imported
};

inline const QString kImportNoteCorrect = QStringLiteral("可顺利导入");
inline const QString kImportNoteNameDiffers = QStringLiteral("商品名称和编号不一致");
inline const QString kImportNoteNoGoods = QStringLiteral("商品不存在");
inline const QString kImportNotePriceEmpty = QStringLiteral("单价不能为空");
inline const QString kImportNotePriceNotNumber = QStringLiteral("单价必须为数字");
inline const QString kImportNoteQtyEmpty = QStringLiteral("数量不能为空");
inline const QString kImportNoteQtyNotNumber = QStringLiteral("数量必须为数字");
inline const QString kImportNoteQtyNotPositive = QStringLiteral("数量不能为零或负数");

// The template below the running program's folder.
QString PurchaseImportTemplatePath();

// The check of one sheet row. The checks run in this order and the last one that
// applies sets status and message: name differs (1), no such goods (2), price empty
// or not a number (2), quantity empty, not a number or not above 0 (2).
struct PurchaseRowCheck {
    int status = kImportRowCorrect;
    QString note = kImportNoteCorrect;
    bool hasPrice = false;  // the price cell holds a number
    bool hasQty = false;    // the quantity cell holds a number
    double price = 0;       // rounded to 4 decimals
    double qty = 0;
};
// goodsName: g_name of the goods item with the row's code; goodsFound false when
// there is none. All texts trimmed by the caller.
PurchaseRowCheck CheckPurchaseImportRow(const QString& sheetName, bool goodsFound,
                                        const QString& goodsName, const QString& priceText,
                                        const QString& qtyText);

// Counters of one import.
struct PurchaseImportCounters {
    int total = 0;   // sheet rows read
    int failed = 0;  // rows with status 2
    int imported() const { return total - failed; }
};

// What reading a workbook gave.
struct PurchaseImportRead {
    bool ok = false;  // false: the sheet could not be read; the scratch list is empty
    QString error;    // the reader's text when not ok
    PurchaseImportCounters counters;
    // The block of scratch ids holding this read's check rows, in sheet order
    // (firstId > lastId when the sheet had no rows).
    qint64 firstId = 0;
    qint64 lastId = -1;
};

// Empties the scratch list and reads the sheet named like the file (without its
// last four characters) into check rows, in one transaction. The workbook
// connection is closed again afterwards, also on failure. DbError for a failing
// statement (nothing written then).
PurchaseImportRead ReadPurchaseImport(const QString& path);

// The check grid: the scratch rows of the read left-joined with the goods by code,
// in id order, with the sheet row number (rowno), the status symbol (zt), g_sn,
// g_name, dw_name, gg_name, ts_dj, ts_sl, ts_zje, ts_dzl and ts_note. Two
// parameters: firstId and lastId of the read.
QString PurchaseImportGridSql();
// The symbol the grid shows for a status.
QString PurchaseImportSymbol(int status);

// Adds the check rows of the read with status 0 or 1 as lines of the bill in
// jxc_jhsp (in id order, under the current operator) and empties the scratch list,
// in one transaction. Returns the number of lines written. DbError on failure
// (nothing written, the scratch list kept).
int ImportPurchaseLines(const QString& billNo, const PurchaseImportRead& read);

// "导入完毕\r\n\r\n共n条记录\r\n\r\n成功导入m条\r\n\r\n失败k条".
QString PurchaseImportSummaryText(int total, int imported, int failed);

}  // namespace jxc
