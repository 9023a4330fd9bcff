/*
 * Describes the sales sheet once in a configuration and passes it to the shared line import for
 * checking, reading and writing, so these functions hold no import rules of their own.
 */
#include "spxs_import_logic.h"

namespace jxc {

// Built on the first call and shared afterwards, so the returned reference stays valid for callers
// that keep it.
const LineImportConfig& SalesLineImport() {
    static const LineImportConfig config = [] {
        LineImportConfig c;
        c.templateFile = kSalesImportTemplate;
        c.colCode = kSalesImportColCode;
        c.colName = kSalesImportColName;
        c.colPrice = kSalesImportColPrice;
        c.colFactor = kSalesImportColFactor;
        c.colQty = kSalesImportColQty;
        c.priceMustBePositive = true;
        c.quantityCheckedFirst = true;
        c.statusColumn = QStringLiteral("ghs_sn");
        c.importsNameDiffers = false;
        SetLineImportTarget(&c, SalesBillKind());
        return c;
    }();
    return config;
}

QString SalesImportTemplatePath() {
    return LineImportTemplatePath(SalesLineImport());
}

LineRowCheck CheckSalesImportRow(const QString& sheetName, bool goodsFound,
                                 const QString& goodsName, const QString& priceText,
                                 const QString& factorText, const QString& qtyText) {
    // The shared check takes quantity before factor, the reverse of this function's own order.
    // Both are strings, so a mix-up would compile unnoticed.
    return CheckLineImportRow(SalesLineImport(), sheetName, goodsFound, goodsName, priceText,
                              qtyText, factorText);
}

LineImportRead ReadSalesImport(const QString& path) {
    return ReadLineImport(SalesLineImport(), path);
}

int ImportSalesLines(const QString& billNo, const LineImportRead& read) {
    return ImportLines(SalesLineImport(), billNo, read);
}

}  // namespace jxc
