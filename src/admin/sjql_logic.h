#pragma once
// The data clearing of the maintenance window (TF_Sjql): four modes over the open account
// set, each run in one transaction together with its log line, so a failure leaves every
// table as it was. Reserved to the system administrator.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "jbgl_logic.h"

namespace jxc {

enum class SjqlMode {
    KeepBasic,         // "保留基本信息": ResetBusinessData
    KeepBasicOpening,  // the same, then the stock rows become the goods' totals
    DeleteAll,         // "删除所有数据(admin密码为空)": RecreateAllTables
    DateRange,         // "删除指定时间的营业信息"
};

// The radio button's caption and the question asked before the mode runs.
QString SjqlCaption(SjqlMode mode);
QString SjqlQuestion(SjqlMode mode);

// One statement of the date-range clearing, with its bounds bound in order.
struct RangeStatement {
    QString table;
    QString sql;
    QString dateColumn;  // the table's own date column the bounds apply to; empty for lines
};
// The statements in their order; each takes two bounds (see DateRangeBounds).
const QList<RangeStatement>& DateRangeStatements();
// The bounds each statement binds: the day bounds from "yyyy-MM-dd" to "yyyy-MM-dd
// 23:59:59", except for the month rows of jxc_kcjs, whose bounds are the first and last
// month lying wholly inside the range (a range that holds no whole month binds bounds
// that match nothing).
QStringList DateRangeBounds(const QString& table, const QDate& from, const QDate& to);

// The rows of the tables with a date of their own that the clearing of the range deletes,
// as the shift check reads them.
std::vector<DeletedRows> DateRangeDeletedRows(const QDate& from, const QDate& to);

// Sets every goods item's g_kc to the sum of its stock rows (0 without rows). No
// transaction of its own.
void ConvertStockToOpening();

// Runs the mode (the range only for DateRange) with the log line
// "软件数据清理：" + caption, all in one transaction. Returns the refusal for a role other
// than the administrator, and for a date range that holds business of a shift not yet
// handed over (the clearing would change its figures: OpenShiftRefusal before anything is
// deleted, nothing changed);
// throws DbError when a statement fails (nothing changed).
QString RunDataClearing(SjqlMode mode, const QDate& from = {}, const QDate& to = {});

}  // namespace jxc
