#pragma once
// The rights test, the operation log, the employees' use counters and the small
// texts of the retail counter and the status line (key names, weekday).

#include <QDate>
#include <QString>
#include <QStringList>

namespace jxc {

// A role holds one "0"/"1" text per module column; character n (from 1) grants
// right n. The modules in the role window's order, each with its rights in the order
// of their characters (the role windows write them in this order).
struct RightModule {
    QString column;      // "cggl", "xsgl", "kcgl", "tjgl", "rcgl", "qtcz"
    QStringList titles;  // title of right 1, 2, ...
};
const QList<RightModule>& RightModules();
// The titles of one module's rights (empty for an unknown module).
QStringList RightTitles(const QString& module);

// True when the character at position (from 1) of the current role's text for that
// module is "1". Read from the database at each call, so a changed role counts at once.
// A role that does not exist or a text shorter than the position grants nothing;
// a module that is not one of the six throws DbError.
bool HasRight(const QString& module, int position);

// Appends a row to the operation log: the time as "yyyy-mm-dd hh:nn:ss", the
// current operator and the note.
void WriteLog(const QString& note);

// How often an employee was the handler of a purchase / a sale (u_cgpl / u_xspl + 1).
void IncUserPurchaseCount(const QString& userSn);
void IncUserSalesCount(const QString& userSn);

// Display name of a Windows virtual-key code bound to a counter function, or empty.
QString KeyCodeToName(int keyCode);
// Display name of the key bound to the counter function gn_name, or empty. A key code
// that is not a number throws DbError.
QString GetFunctionKeyName(const QString& functionName);
// The weekday as "星期日 " ... "星期六 " (with one trailing blank).
QString GetWeekdayName(const QDate& date = QDate::currentDate());

}  // namespace jxc
