/*
 * Reads sheets and sheet names from the prepared workbook. Both readers fetch its path first, open
 * a new XlsReader for the call and turn XlsError into DbError.
 */
#include "excelconn.h"

#include <QFileInfo>

#include "datamodule.h"

namespace jxc {

namespace {

QString PreparedPath() {
    const QString path = F_DataModule ? F_DataModule->XLSConnPath() : QString();
    if (path.isEmpty()) throw DbError(QStringLiteral("Excel连接尚未设置"));
    return path;
}

}  // namespace

ExcelTable OpenExcelQuery(const QString& statement) {
    const QString path = PreparedPath();
    try {
        const XlsReader reader(path);
        return reader.query(statement);
    } catch (const XlsError& e) {
        throw DbError(e.message());
    }
}

QStringList ExcelSheetNames() {
    const QString path = PreparedPath();
    try {
        const XlsReader reader(path);
        return reader.sheetNames();
    } catch (const XlsError& e) {
        throw DbError(e.message());
    }
}

QString WorkbookSheetName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // "stock.xls" has 9 characters, so the first 5 remain: "stock". A name under four characters
    // makes the count negative, and left() then returns it whole.
    return name.left(name.size() - 4);
}

}  // namespace jxc
