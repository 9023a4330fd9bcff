#pragma once
// The password test of the lock windows: only the operator who is logged in can
// unlock the screen, with the password as the operator windows stored it.

#include <QString>

namespace jxc {

// The typed password as stored: without leading and trailing blanks, cleaned.
QString StoredPasswordForm(const QString& typed);
// True when the typed password is the operator's own.
bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword);

}  // namespace jxc
