#include "viewlog_logic.h"

#include "admin_access_logic.h"
#include "bill_logic.h"
#include "datamodule.h"
#include "rights.h"
#include "shortcode.h"
#include "waitcursor_logic.h"

namespace jxc {

namespace {

// Beyond this many rows in the period, the newest rows are found by walking the log
// backwards rather than through the time index, which would sort the whole period first.
constexpr int kWalkBackwardsAbove = 20000;

// The where clause of the filter; `timeColumn` is "log_time" or "+log_time" (the latter
// keeps the planner off the time index).
QString whereOf(const LogFilter& f, const QString& timeColumn, Params* params) {
    QString where = QStringLiteral(" where %1>=? and %1<=?").arg(timeColumn);
    *params = {f.from, QString(f.to + QStringLiteral(" 23:59:59"))};
    const QString word = SanitizeSqlText(f.word.trimmed());
    if (!word.isEmpty()) {
        where += QStringLiteral(" and (log_note like ? escape '\\' or a_name like ? escape '\\')");
        *params << LikeContains(word) << LikeContains(word);
    }
    return where;
}

}  // namespace

int CountLogRows(const LogFilter& filter) {
    Params params;
    const QString where = whereOf(filter, QStringLiteral("log_time"), &params);
    return GetFirstValue(QStringLiteral("select count(*) from jxc_log") + where, params).toInt();
}

int OpenLogList(const LogFilter& filter) {
    // The count chooses how the list is read and stands beside it: one wait for both.
    const WaitCursor wait;
    const int count = CountLogRows(filter);
    Params params;
    const QString where = whereOf(
        filter,
        count > kWalkBackwardsAbove ? QStringLiteral("+log_time") : QStringLiteral("log_time"),
        &params);
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Log"),
        QStringLiteral("select * from jxc_log") + where + QStringLiteral(" order by id desc"),
        params);
    return count;
}

QString ClearLog() {
    if (const QString r =
            RightRefusalUnlessGranted(QStringLiteral("qtcz"), 10, QStringLiteral("清除日志！"));
        !r.isEmpty())
        return r;
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_log"));
    WriteLog(QStringLiteral("清空日志"));
    tx.commit();
    return {};
}

}  // namespace jxc
