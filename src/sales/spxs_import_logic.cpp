#include "spxs_import_logic.h"

namespace jxc {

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
        c.insertLinesSql = QStringLiteral(
            "insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,a_name) "
            "select ?,ts_dj,ts_sl,ts_zje,ts_dzl,ts_zje,g_sn,? from jxc_tempspxf "
            "where id between ? and ?");
        c.noBillText = QStringLiteral("没有可导入的销售单据");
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
