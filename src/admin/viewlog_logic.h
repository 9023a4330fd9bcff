#pragma once
// The operation log viewer: the log of a period and a search word, its row count, and
// the clearing of the whole log.

#include <QString>

namespace jxc {

struct LogFilter {
    QString from;  // "yyyy-MM-dd", included
    QString to;    // "yyyy-MM-dd", included up to " 23:59:59"
    QString word;  // as typed; trimmed and cleaned, then looked for in log_note and a_name
};

// Number of log rows the filter keeps.
int CountLogRows(const LogFilter& filter);
// Q_Log on the rows the filter keeps, newest first; the grid fetches them as it scrolls.
// Returns their number.
int OpenLogList(const LogFilter& filter);
// Deletes every row of the log and writes "清空日志" in one transaction, under right
// qtcz/10 (else the refusal "您没有权限进行清除日志！"); empty when cleared.
QString ClearLog();

}  // namespace jxc
