#pragma once
// The operator a running copy of the program is logged in as. The login keeps his key
// (curAdminId) beside his name. Another copy may rename him meanwhile, and the rename
// carries the new name into every row that keeps his name; so before this copy writes or
// checks anything under his name it re-reads the name by the key: at the start of every
// transaction on the account set logged into (every posting, deletion, approval and import
// runs in one), at each key press and click (see operator_follower.h), at the lock windows
// and at the counter's rounding limit. An operator deleted meanwhile writes nothing more:
// every transaction is refused with OperatorGoneText(), and the lock windows say so.

#include <QString>
#include <QtGlobal>

namespace jxc {

// The logged-in operator's jxc_admin id, set by the login beside curAdminName (0: not
// known, as in a copy that has not logged in).
inline qint64 curAdminId = 0;

enum class OperatorState {
    Unknown,  // no key (no login, or another set than the one logged into is open)
    Present,  // curAdminName is his name as stored now
    Gone,     // no operator has his key any more; curAdminName keeps the name he had
};

// Re-reads curAdminName by curAdminId.
OperatorState FollowLoggedInOperator();

// "操作员<name>已被删除，不能再以其名义操作，请重新登录！"
QString OperatorGoneText();

// Follows him; throws DbError(OperatorGoneText()) when he is gone.
void RequireLoggedInOperator();

}  // namespace jxc
