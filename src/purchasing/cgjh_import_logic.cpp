#include "cgjh_import_logic.h"

#include "bill_logic.h"

namespace jxc {

const LineImportConfig& PurchaseLineImport() {
    static const LineImportConfig config = [] {
        LineImportConfig c;
        c.templateFile = kPurchaseImportTemplate;
        c.colCode = kImportColCode;
        c.colName = kImportColName;
        c.colPrice = kImportColPrice;
        c.colQty = kImportColQty;
        c.statusColumn = QStringLiteral("ts_dzl");
        c.importsNameDiffers = true;
        c.insertLinesSql = QStringLiteral(
            "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) "
            "select ?,ts_dj,ts_sl,ts_zje,g_sn,? from jxc_tempspxf where id between ? and ?");
        c.noBillText = QStringLiteral("没有可导入的采购单据");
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

int ImportPurchaseLines(const QString& billNo, const PurchaseImportRead& read) {
    return ImportLines(PurchaseLineImport(), billNo, read);
}

}  // namespace jxc
