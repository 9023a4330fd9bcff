/*
 * Ties the shared line import to purchases: each function passes its arguments on together with
 * the one config from PurchaseLineImport, so checking, reading, showing and importing follow the
 * same column layout and target.
 */
#include "cgjh_import_logic.h"

#include "bill_logic.h"

namespace jxc {

const LineImportConfig& PurchaseLineImport() {
    // Built once, on the first call, and constant afterwards; callers may keep the reference.
    static const LineImportConfig config = [] {
        LineImportConfig c;
        c.templateFile = kPurchaseImportTemplate;
        c.colCode = kImportColCode;
        c.colName = kImportColName;
        c.colPrice = kImportColPrice;
        c.colQty = kImportColQty;
        c.statusColumn = QStringLiteral("ts_dzl");
        c.importsNameDiffers = true;
        // Takes the target from the purchase bill kind, which the line dialogs' routines use as
        // well.
        SetLineImportTarget(&c, PurchaseBillKind());
        return c;
    }();
    return config;
}

QString PurchaseImportTemplatePath() {
    return LineImportTemplatePath(PurchaseLineImport());
}

PurchaseRowCheck CheckPurchaseImportRow(const QString& sheetName, bool goodsFound,
                                        const QString& goodsName, const QString& priceText,
                                        const QString& qtyText) {
    return CheckLineImportRow(PurchaseLineImport(), sheetName, goodsFound, goodsName, priceText,
                              qtyText, QString());
}

PurchaseImportRead ReadPurchaseImport(const QString& path) {
    return ReadLineImport(PurchaseLineImport(), path);
}

QString PurchaseImportGridSql() {
    return LineImportGridSql(PurchaseLineImport());
}

// read should come from ReadPurchaseImport, which used the same config; rows read under another
// layout would not fit this target.
int ImportPurchaseLines(const QString& billNo, const PurchaseImportRead& read) {
    return ImportLines(PurchaseLineImport(), billNo, read);
}

}  // namespace jxc
