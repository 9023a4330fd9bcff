/*
 * Ties the login state to the open database: the count and the password check read a database,
 * ApplyLogin copies the accepted operator and set into the global login values, and the remaining
 * functions compare the open file with those values or turn them into status texts.
 */
#include "login_logic.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QUrl>

#include "datamodule.h"
#include "globals.h"
#include "password_logic.h"
#include "rights.h"
#include "session_logic.h"
#include "shortcode.h"

namespace jxc {

int CountAccountSets() {
    return GetZtFirstValue(QStringLiteral("select count(*) from jxc_xtzt")).toInt();
}

QString CleanLoginText(const QString& text) {
    return CleanPasswordText(text);
}

std::optional<LoginOperator> CheckLogin(const QString& name, const QString& password) {
    const std::optional<VerifiedOperator> op = VerifyOperatorPassword(name, password);
    if (!op) return std::nullopt;
    return LoginOperator{op->name, op->roleSn, op->id};
}

void ApplyLogin(const LoginOperator& op, const AccountSet& set, bool chosenFromList) {
    curAdminName = op.name;
    curAdminId = op.id;
    curRoleSn = op.roleSn;
    curDbName = set.dbName;
    curZtName = set.name;
    ztChosen = chosenFromList ? QStringLiteral("1") : QStringLiteral("0");
    WriteLog(QStringLiteral("登录系统"));
}

QString OpenDbFileName() {
    if (!F_DataModule || !QSqlDatabase::contains(kADOConn)) return QString();
    const QSqlDatabase db = F_DataModule->ADOConn();
    if (!db.isValid() || !db.isOpen()) return QString();
    // The connection is opened by a file URL ("file:///.../data/jxc.mdb?mode=rw").
    const QUrl url(db.databaseName());
    const QString path = url.isLocalFile() ? url.toLocalFile() : db.databaseName();
    return QFileInfo(path).fileName();
}

void RestoreLoggedInAccountSet() {
    if (curDbName.isEmpty()) return;
    // A closed connection yields an empty name, which differs from curDbName and so leads to
    // connecting as well.
    if (OpenDbFileName() != curDbName) ConnectDatabase(curDbName);
}

QString LoginAdminPaneText() {
    return QStringLiteral("操作员：") + curAdminName;
}

QString LoginSetPaneText() {
    if (ztChosen == QLatin1String("1")) return QStringLiteral("当前帐套:") + curZtName;
    return QStringLiteral("Tarvex软件");
}

}  // namespace jxc
