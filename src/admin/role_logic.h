#pragma once
// Roles (jxc_role): the ticks of the role dialogs' tree and the six right strings they
// make, and adding, changing and deleting a role. Only the administrator role keeps
// roles; every routine below tests it before it writes.

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

// Ticks of the rights tree: one list per module in RightModules() order, one flag per
// right of the module.
using RoleTicks = QList<QList<bool>>;

// The ticks a role's six strings give (positions beyond a string's end are cleared).
RoleTicks TicksOfRightStrings(const QStringList& strings);
// The six strings of the ticks, each exactly as long as its module has rights.
QStringList RightStringsOfTicks(const RoleTicks& ticks);

struct RoleRow {
    QString sn;
    QString name;
    QStringList strings;  // cggl, xsgl, kcgl, tjgl, rcgl, qtcz
};
// The role with that code (an empty sn when there is none).
RoleRow ReadRole(const QString& roleSn);

// "select * from jxc_role order by id" into Q_Role.
void OpenRoleList();

// Each returns the refusal, or empty when done (one transaction with its log line).
// Adding: "角色名称必须填写！" for a blank name; names may repeat.
QString AddRole(const QString& name, const RoleTicks& ticks);
// Changing: the administrator role refuses "系统管理员不能修改！"; its code stays.
QString ChangeRole(const QString& roleSn, const QString& name, const RoleTicks& ticks);
// Deleting, in this order: "该角色已在使用，不能删除！", "系统管理员不能删除！".
QString DeleteRoleRefusal(const QString& roleSn);
QString DeleteRole(const QString& roleSn);

}  // namespace jxc
