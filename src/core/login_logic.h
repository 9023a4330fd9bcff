#pragma once
// What the login window decides, without its widgets: the account-set list count, the
// check of an operator's name and password, the login values and the log line, and the
// texts the main window's status bar shows for a login.

#include <QString>
#include <optional>

namespace jxc {

// The built-in set: the database the data module opens at start-up.
inline const QString kDefaultDbName = QStringLiteral("jxc.mdb");
inline const QString kDefaultZtName = QStringLiteral("系统默认帐套");

// An account set as the login offers it: the name shown and its database file below data/.
struct AccountSet {
    QString name;
    QString dbName;
};

// The operator a login accepted.
struct LoginOperator {
    QString name;    // a_name
    QString roleSn;  // r_sn
    qint64 id = 0;   // jxc_admin id: the running copy follows a rename of him by it
};

// Number of sets in the account-set list (ADOConnZT must be open).
int CountAccountSets();

// A typed name or password in the form the operator windows store it: trimmed, then
// cleaned with SanitizeSqlTextShort.
QString CleanLoginText(const QString& text);

// The operator of the open account set with that name (cleaned) and password (verified
// by VerifyOperatorPassword, which also replaces a plain stored password by its hash), or
// nothing when no row matches.
std::optional<LoginOperator> CheckLogin(const QString& name, const QString& password);

// A successful login: sets curAdminName, curAdminId, curRoleSn, curDbName, curZtName and ztChosen
// ("1" when the set was chosen from the list) and writes "登录系统" to the log.
void ApplyLogin(const LoginOperator& op, const AccountSet& set, bool chosenFromList);

// File name (below data/) of the database ADOConn is connected to; empty when none is.
QString OpenDbFileName();
// Connects ADOConn to the set named by curDbName when it is on another file (or on
// none), so that the connection and the login values agree again. Does nothing when no
// login has happened yet.
void RestoreLoggedInAccountSet();

// Status bar texts of the current login: "操作员：" + operator, and the product text or
// "当前帐套:" + set name when the set was chosen from the list.
QString LoginAdminPaneText();
QString LoginSetPaneText();

}  // namespace jxc
