#pragma once
// The branch's own code and name (jxc_fd) and the export of its goods, stock and a
// period's sales and customer returns to a workbook another shop reads.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace jxc {

struct BranchInfo {
    bool exists = false;  // jxc_fd has a row
    QString code;
    QString name;
    QString lastExport;  // fd_dcrq, empty before the first export
};

// The first jxc_fd row.
BranchInfo LoadBranch();

// Saves code and name (both trimmed and cleaned). Every existing row takes them, so the
// branch keeps one identity; a row is inserted only when the table is empty. Empty when
// saved, otherwise the message to show. Administrator only.
QString SaveBranch(const QString& code, const QString& name);

// "系统数据库" + yy_MM_dd_hh_mm_ss + ".xls".
QString BranchWorkbookName(const QDateTime& now);

struct BranchExportRequest {
    QString folder;  // as typed; trimmed
    QDate from;      // sales and returns dated from..to, both included
    QDate to;
    QDateTime now;  // names the workbook; its date becomes fd_dcrq
};

struct BranchExportResult {
    enum Kind { Done, Refused, Failed };
    Kind kind = Failed;
    QString message;  // the refusal or the error
    QString path;     // the workbook written
};

// A sheet of the workbook holds at most this many rows below its column names.
inline constexpr int kBranchSheetRowLimit = 65535;

// Writes the workbook with the sheets "1" (goods), "2" (stock rows), "3" (sales lines of
// the period), "4" (customer-return lines of the period) and "5" (the branch), each with
// its column names in the first row. The file appears under its name only when complete;
// fd_dcrq is set to the request's date only then. A sheet over the row limit refuses the
// export before anything is written. `progress` receives the percentage done.
BranchExportResult ExportBranchData(const BranchExportRequest& request,
                                    const std::function<void(int)>& progress = {});

}  // namespace jxc
