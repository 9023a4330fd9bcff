/*
 * Looks the operator's row up by id on each call, so a rename shows at once and a missing row can
 * be turned into an error.
 */
#include "session_logic.h"

#include <QSqlError>
#include <QSqlQuery>

#include "datamodule.h"
#include "globals.h"
#include "login_logic.h"

namespace jxc {

OperatorState FollowLoggedInOperator() {
    // Ids count within one account set, so in another file the same number could belong to someone
    // else.
    if (curAdminId <= 0 || curDbName.isEmpty() || OpenDbFileName() != curDbName)
        return OperatorState::Unknown;
    // A statement of its own, so that a caller's open statement is never disturbed.
    QSqlQuery q(F_DataModule->ADOConn());
    q.prepare(QStringLiteral("select a_name from jxc_admin where id=?"));
    q.addBindValue(curAdminId);
    if (!q.exec()) throw DbError(q.lastError().text());
    if (!q.next()) return OperatorState::Gone;
    curAdminName = ValueText(q.value(0));
    return OperatorState::Present;
}

QString OperatorGoneText() {
    return QStringLiteral("操作员") + curAdminName +
           QStringLiteral("已被删除，不能再以其名义操作，请重新登录！");
}

void RequireLoggedInOperator() {
    // Unknown passes, so work without a login is not refused here.
    if (FollowLoggedInOperator() == OperatorState::Gone) throw DbError(OperatorGoneText());
}

}  // namespace jxc
