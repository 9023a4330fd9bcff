#pragma once
// The Excel import of goods, suppliers, customers and members: the column mapping kept in
// jxc_importchk, the preview kept in jxc_importdata and the import itself, which
// writes one row per ticked preview row and marks each with its outcome.
//
// Every preview row remembers the sheet row it was made from, so the import reads
// exactly that row for it: ticks and outcomes never slide onto a neighbour when
// sheet rows without a name (or code) are left out of the preview.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace jxc {

enum class ImportKind { Goods, Ghs, Kh, Hy };

struct ImportKindInfo {
    QString table;      // target table, also i_tablename of its fields in jxc_import
    QString nameField;  // the name column ("g_name", "ghs_name", "kh_name")
    // The code column read from the sheet ("g_sn", the card number "hy_bh"); empty for
    // partners.
    QString codeField;
    QString noun;          // "商品", "供货商", "客户", "会员" as the captions use it
    QString templateFile;  // the template in the folder 模板文件
};
const ImportKindInfo& ImportInfo(ImportKind kind);

// The folder of the import templates below a program folder.
QString ImportTemplateDir(const QString& programDir);
// The template of the kind below the running program's folder.
QString ImportTemplatePath(ImportKind kind);

inline const QString kImportNotExcelText =
    QStringLiteral("您没有安装Excel或导入文件不是Excel，不能进行导入操作！");
inline const QString kImportNoDataText = QStringLiteral("模板中没有数据，不能进行导入操作！");
// The line shown below kImportNotExcelText: why the sheet named like the file could not
// be read from the workbook at path. The sheet looked for and the sheets the file holds
// ("要读取的工作表“采购0901”须与文件同名，文件中的工作表：“Sheet1”、“Sheet2”"), that the
// sheet holds no data, or that the file cannot be read as an Excel 97-2003 workbook.
// Leaves the workbook connection closed.
QString ImportSheetProblem(const QString& path);
inline const QString kImportSucceeded = QStringLiteral("导入成功");

// Preview row states (id_image).
enum ImportImage { kImageWaiting = 1, kImageImported = 2, kImageFailed = 3 };

// --- mapping (jxc_importchk) ------------------------------------------------------
struct ImportField {
    QString fieldId;    // i_fieldid
    QString fieldName;  // i_fieldname, the caption expected in the sheet
};
// The fixed importable fields of the kind, in list order.
QList<ImportField> ImportFields(ImportKind kind);

struct MappingRow {
    int id = 0;
    QString fieldId;     // empty when the column is not mapped
    QString excelField;  // the sheet column's caption
    bool selected = false;
};
void ClearImportMapping();
QList<MappingRow> LoadImportMapping();
// Unticking forgets the row's field when clearField is set (goods and suppliers).
void SetMappingSelected(int id, bool selected, bool clearField);
void SetMappingField(int id, const QString& fieldId);
// Field -> sheet column as the import reads it: rows first to last, a later row
// mapped to the same field wins.
QList<std::pair<QString, QString>> ReadImportMapping();

struct WorkbookColumns {
    bool ok = false;  // false: the sheet could not be read, nothing was appended
    int columnCount = 0;
    QString sheet;
};
// Reads the captions of the workbook's sheet (named like the file without ".xls")
// and appends one mapping row per column, mapped when its caption names a field.
WorkbookColumns ReadImportColumns(ImportKind kind, const QString& path);

// --- preview (jxc_importdata) -----------------------------------------------------
struct PreviewOptions {
    bool tickAll = true;
    // Goods: codes proposed from the class key; members: card numbers after the largest.
    bool autoCode = false;
    QString classKey;  // goods: gc_cid of the chosen class
};
// Why the preview cannot be built from the mapping, empty when it can: members numbered
// from the sheet need the card-number column ("请选择会员编号对应的Excel字段！").
QString PreviewRefusal(ImportKind kind, const PreviewOptions& options);
// One listed preview row and the 0-based data row of the sheet it stands for.
struct PreviewEntry {
    int previewId = 0;
    int sheetRow = 0;
};
using ImportPreview = QList<PreviewEntry>;

// Rebuilds the preview from the workbook. DbError when the workbook cannot be read.
ImportPreview BuildImportPreview(ImportKind kind, const QString& path,
                                 const PreviewOptions& options);

struct PreviewRow {
    int id = 0;
    QString label;  // id_exceldata
    bool selected = false;
    int image = kImageWaiting;
    QString status;
};
QList<PreviewRow> LoadImportPreview();
void SetPreviewSelected(int id, bool selected);
void SetAllPreviewSelected(bool selected);

// --- import ---------------------------------------------------------------------
struct ImportOptions {
    // Goods: code from the class key instead of the sheet; members: the next card number
    // for every member, whether or not a card-number column is mapped.
    bool autoCode = false;
    bool uniqueName = false;  // "商品名称不允许重复", "会员名称不允许重复"
    QString classKey;         // goods: gc_cid of the chosen class
    QString classSn;          // goods: gc_sn of the chosen class; members: hl_sn
};

struct ImportSummary {
    bool noData = false;  // no preview row: nothing was done
    int total = 0;
    int imported = 0;
    int cancelled = 0;
    int failed() const { return total - cancelled - imported; }
};

// Imports the ticked preview rows in one transaction. A row that cannot be taken
// (duplicate, a barcode another goods item carries, missing unit, quote, a text longer
// than its add window allows, a number that is not one or lies outside the rule for
// numbers; a member's card number that is empty or not 1 to 16 digits, points that are
// not a whole number of at least 0) gets
// its failure text and the import goes on; a database error rolls the whole import back.
// Members take the name and discount of the class classSn.
// After the commit the planner's statistics are refreshed (RefreshStatistics).
ImportSummary RunImport(ImportKind kind, const QString& path, const ImportPreview& preview,
                        const ImportOptions& options);

// "导入完毕\r\n\r\n共n条记录..." as the import reports it.
QString ImportSummaryText(const ImportSummary& summary);

// Re-runs the list query the import fills (Q_Goods, Q_Ghsxx, Q_Khxx, Q_Hyxx) when it is
// open.
void ReopenImportTargetQuery(ImportKind kind);

// The member classes (Q_Hyfl): every class by id, for the member import's class step and
// the class window.
void OpenMemberClassList();

}  // namespace jxc
