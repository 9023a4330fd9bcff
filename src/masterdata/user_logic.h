#pragma once
// Employees: adding and changing one (unique cleaned name, commission in percent),
// the search filters of the list, and the guard that keeps an employee any row names.
#include <QString>
#include <QStringList>
#include <optional>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

inline const QString kUserListSql =
    QStringLiteral("select * from jxc_user where u_name<>'' order by id");

struct UserInput {
    QString name, duty, tc, tele, address, note;
    bool cg = true, xs = true, kc = true;
};

// Opens the shared employee query Q_User.
void OpenUserList();

// The commission box under the rule for numbers (a money column: the amount limit); an
// empty box is 0.
const NumberField& CommissionField();

// Adds an employee; returns the refusal text (empty on success) and the new code. A
// commission that is no number or out of the rule is refused, nothing written.
QString AddUser(const UserInput& input, QString* newCode = nullptr);
// Changes the employee with that id; the code stays.
QString ModifyUser(int id, const UserInput& input);
// The stored values of the employee with that id (commission with two decimals); none
// when there is none.
std::optional<UserInput> ReadUser(int id);

// Tables with rows that name the employee by code or (where rows keep only the name)
// by name. His own diary does not count: it goes with him.
QStringList UserReferences(const QString& usn, const QString& uname);
// "该员工已发生过业务，不能删除！" when anything names him, else empty.
QString UserDeleteRefusal(const QString& usn, const QString& uname);
// Deletes the employee and his diary in one transaction, unless refused.
QString DeleteUser(const QString& usn);

// The list's quick search: contains-conditions on name, short code, post, telephone and
// address joined by OR; empty for an empty text.
QString UserSearchFilter(const QString& text);
// The search dialog's filter (name on u_name and u_jm, post, telephone, address), the
// non-empty ones joined by OR; empty when all four are empty.
QString UserFieldsFilter(const QString& name, const QString& duty, const QString& tele,
                         const QString& address);

}  // namespace jxc
