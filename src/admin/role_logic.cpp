/*
 * Converts between a role's right strings and the ticks of the dialog, and writes roles to
 * jxc_role. In a right string the position stands for the right and "1" means granted, so the
 * order of RightModules() must stay in step with the stored data. The writing routines first
 * collect a refusal, then open a transaction, write the row and its log line, and commit; a
 * refusal therefore leaves the table untouched.
 */
#include "role_logic.h"

#include <QSqlQuery>

#include "admin_access_logic.h"
#include "datamodule.h"
#include "numbering.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The order counts: ReadRole appends the strings in it, and the insert and the update bind s[0] to
// s[5] in the same order.
const QString kRightColumns = QStringLiteral("cggl,xsgl,kcgl,tjgl,rcgl,qtcz");

QString cleanRoleName(const QString& name) {
    return SanitizeSqlTextShort(name.trimmed());
}

// The last test compares only the number of modules. Without it, a list with a module missing
// would be saved with that module's rights all "0", since RightStringsOfTicks fills the gaps.
QString saveRefusal(const QString& name, const RoleTicks& ticks) {
    if (!IsAdministrator()) return kAdministratorOnly;
    if (name.trimmed().isEmpty()) return QStringLiteral("角色名称必须填写！");
    if (ticks.size() != RightModules().size()) return QStringLiteral("角色权限不完整！");
    return {};
}

}  // namespace

// The result has the shape of RightModules() whatever comes in: "10" for a module with three
// rights gives true, false, false. A character other than "1" counts as not granted.
RoleTicks TicksOfRightStrings(const QStringList& strings) {
    RoleTicks ticks;
    const QList<RightModule>& modules = RightModules();
    for (qsizetype m = 0; m < modules.size(); ++m) {
        const QString s = m < strings.size() ? strings[m] : QString();
        QList<bool> leaves;
        for (qsizetype i = 0; i < modules[m].titles.size(); ++i)
            leaves << (i < s.size() && s[i] == QLatin1Char('1'));
        ticks << leaves;
    }
    return ticks;
}

QStringList RightStringsOfTicks(const RoleTicks& ticks) {
    QStringList strings;
    const QList<RightModule>& modules = RightModules();
    for (qsizetype m = 0; m < modules.size(); ++m) {
        QString s;
        for (qsizetype i = 0; i < modules[m].titles.size(); ++i) {
            const bool on = m < ticks.size() && i < ticks[m].size() && ticks[m][i];
            s += on ? QLatin1Char('1') : QLatin1Char('0');
        }
        strings << s;
    }
    return strings;
}

// With no matching row the strings stay empty too, and TicksOfRightStrings turns that into cleared
// ticks.
RoleRow ReadRole(const QString& roleSn) {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select r_sn, r_name, %1 from jxc_role where r_sn=?").arg(kRightColumns),
        {roleSn});
    RoleRow row;
    if (q.next()) {
        row.sn = ValueText(q.value(0));
        row.name = ValueText(q.value(1));
        for (int i = 0; i < 6; ++i) row.strings << ValueText(q.value(2 + i));
    }
    q.finish();
    return row;
}

void OpenRoleList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Role"),
                                 QStringLiteral("select * from jxc_role order by id"));
}

QString AddRole(const QString& name, const RoleTicks& ticks) {
    if (const QString r = saveRefusal(name, ticks); !r.isEmpty()) return r;
    const QStringList s = RightStringsOfTicks(ticks);
    // The new code is drawn inside the transaction that inserts the row, so number, row and log
    // line stand or fall together.
    Transaction tx;
    const QString sn = GetNextSerialNo(QStringLiteral("jxc_role"), QStringLiteral("r_sn"));
    ExecSql(QStringLiteral("insert into jxc_role (r_sn,r_name,%1) values (?,?,?,?,?,?,?,?)")
                .arg(kRightColumns),
            {sn, cleanRoleName(name), s[0], s[1], s[2], s[3], s[4], s[5]});
    WriteLog(QStringLiteral("增加角色：") + cleanRoleName(name));
    tx.commit();
    return {};
}

QString ChangeRole(const QString& roleSn, const QString& name, const RoleTicks& ticks) {
    if (!IsAdministrator()) return kAdministratorOnly;
    // Tested before the name and the ticks, so for this role the user gets this reason even when
    // the name is blank.
    if (roleSn == kAdministratorRole) return QStringLiteral("系统管理员不能修改！");
    if (const QString r = saveRefusal(name, ticks); !r.isEmpty()) return r;
    const QStringList s = RightStringsOfTicks(ticks);
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_role set r_name=?,cggl=?,xsgl=?,kcgl=?,tjgl=?,rcgl=?,qtcz=? "
                           "where r_sn=?"),
            {cleanRoleName(name), s[0], s[1], s[2], s[3], s[4], s[5], roleSn});
    WriteLog(QStringLiteral("修改角色：") + cleanRoleName(name));
    tx.commit();
    return {};
}

// An administrator role that has users is reported as in use, because that test comes first;
// without users the last test still refuses it.
QString DeleteRoleRefusal(const QString& roleSn) {
    if (!IsAdministrator()) return kAdministratorOnly;
    if (!GetFirstValue(QStringLiteral("select a_sn from jxc_admin where r_sn=? limit 1"), {roleSn})
             .isEmpty())
        return QStringLiteral("该角色已在使用，不能删除！");
    if (roleSn == kAdministratorRole) return QStringLiteral("系统管理员不能删除！");
    return {};
}

QString DeleteRole(const QString& roleSn) {
    if (const QString r = DeleteRoleRefusal(roleSn); !r.isEmpty()) return r;
    // The name is needed for the log line and can no longer be read once the row is deleted.
    const RoleRow row = ReadRole(roleSn);
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_role where r_sn=?"), {roleSn});
    WriteLog(QStringLiteral("删除角色：") + row.name);
    tx.commit();
    return {};
}

}  // namespace jxc
