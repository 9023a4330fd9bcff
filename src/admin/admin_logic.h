#pragma once
// Operators (jxc_admin) and their passwords: the list, adding, changing, deleting, copying
// and pasting an operator, and an operator's change of his own password. Passwords are
// stored through HashPassword (password_logic.h).
//
// Keeping operators needs right qtcz/6 ("操作员设置"); an operator whose role is or becomes
// the administrator role can be added, changed, deleted or pasted only by an administrator
// ("只有系统管理员才能使用此功能！"), so nobody can make himself administrator. Every routine
// tests this itself, before it writes; a refusal writes nothing.

#include <QList>
#include <QString>

namespace jxc {

// Q_Admin: the operators with their role names, in id order (an operator whose role is
// missing is not listed). A word (trimmed, cleaned) keeps the rows whose a_name or a_sn
// contains it, ignoring case; empty lists all.
void OpenAdminList(const QString& word = QString());

// The roles offered by the operator dialogs, in id order.
struct RoleChoice {
    QString sn;
    QString name;
};
QList<RoleChoice> RoleChoices();

struct OperatorRow {
    qint64 id = 0;  // 0: no such operator
    QString sn;
    QString name;
    QString roleSn;
    double limit = 0;  // a_zreoje
};
OperatorRow ReadOperator(qint64 id);

// What the add and modify dialogs hand over.
struct OperatorInput {
    QString name;
    QString roleSn;
    QString password;
    QString verify;
    double limit = 0;
};

// Adding: "用户名称必须填写！", "两次密码输入不一致！", "用户名称不能重复！" in that order.
QString AddOperator(const OperatorInput& in);
// Changing the operator with that id: "系统管理员不能修改！" for "admin"; then the checks of
// adding (the name compared with the other operators only). An empty password keeps the
// stored one. Renaming the operator logged in renames curAdminName with him.
QString ChangeOperator(qint64 id, const OperatorInput& in);
// Deleting the operator with that code, in this order: "该操作员已发生过业务，不能删除！"
// (his name in a purchase receipt or a sales bill), "该操作员还有未交班的业务或营业款，
// 请该操作员交班后再删除！" (his shift not yet handed over holds a row of his or money handed
// to him: see ShiftHoldsAnything), "系统管理员不能删除！", "当前登录的操作员不能删除！".
QString DeleteOperatorRefusal(const QString& adminSn);
QString DeleteOperator(const QString& adminSn);

// The copy buffer of the list: "复制 " + name, role, stored password and limit.
struct OperatorCopy {
    QString name;
    QString roleSn;
    QString storedPassword;
    double limit = 0;
};
OperatorCopy CopyOperator(const QString& adminSn);
// Appends the copy under a new code, named the copied name followed by that code (the
// copied name shortened so that the whole fits the 32 characters of a_name).
QString PasteOperator(const OperatorCopy& copy);
// The name a paste gives: the copied name, shortened to fit, followed by the code.
QString PastedOperatorName(const QString& copiedName, const QString& newSn);

// The operator's own password: "新密码和验证密码不一致，不能修改密码！",
// "当前密码错误，不能修改密码！"; empty when changed.
QString ChangeOwnPassword(const QString& adminName, const QString& current,
                          const QString& newPassword, const QString& verify);

}  // namespace jxc
