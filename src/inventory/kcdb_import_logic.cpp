/*
 * Sets up the shared line import for transfer sheets: one constant configuration, built at the
 * first call, serves both reading and writing, so the rows ReadTransferImport checked are written
 * under the same rules by ImportTransferLines.
 */
#include "kcdb_import_logic.h"

namespace jxc {

const LineImportConfig& TransferLineImport() {
    static const LineImportConfig config = [] {
        LineImportConfig c;
        c.templateFile = kTransferImportTemplate;
        c.colCode = 0;
        c.colName = 1;
        c.colUnit = 2;
        c.colModel = 3;
        // Transfer sheets carry no price, so there is no column position to give.
        c.colPrice = -1;
        c.colQty = 5;
        c.wholeQuantity = true;
        c.skipsRowsWithoutCodeOrName = true;
        c.statusColumn = QStringLiteral("ts_dzl");
        c.importsNameDiffers = true;
        // The placeholders take, in order, gl_djh, a_name and the first and last scratch id.
        c.insertLinesSql = QStringLiteral(
            "insert into jxc_dbsp (gl_djh,db_sl,g_sn,a_name) select ?,ts_sl,g_sn,? from "
            "jxc_tempspxf where id between ? and ?");
        c.noBillText = QStringLiteral("没有可以导入商品的库存调拨单！");
        return c;
    }();
    return config;
}

LineImportRead ReadTransferImport(const QString& path) {
    return ReadLineImport(TransferLineImport(), path);
}

int ImportTransferLines(const QString& billNo, const LineImportRead& read) {
    return ImportLines(TransferLineImport(), billNo, read);
}

}  // namespace jxc
