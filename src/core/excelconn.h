#pragma once
// The workbook connection XLSConn: the workbook set by PrepareExcelConnection,
// read sheet by sheet through the platform's Excel reader. Reader errors reach the
// caller as DbError, like the errors of the other connections.

#include <QString>
#include <QStringList>

#include "dberror.h"
#include "xlsreader.h"

namespace jxc {

// Runs "select * from [<sheet>$]" (or "... where 1>2" for the columns only) on the
// prepared workbook. DbError "Excel连接尚未设置" when no workbook is prepared, and
// the reader's text when the workbook or the sheet cannot be read.
ExcelTable OpenExcelQuery(const QString& statement);
// The sheet names of the prepared workbook, in workbook order.
QStringList ExcelSheetNames();
// The sheet an import reads from a workbook: its file name without the last four
// characters (".xls").
QString WorkbookSheetName(const QString& path);

}  // namespace jxc
