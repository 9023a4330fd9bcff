#pragma once
// The password test of the lock windows: only the operator who is logged in can
// unlock the screen, with his password verified as the login verifies it.

#include <QString>

namespace jxc {

// True when the typed password is the operator's own.
bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword);

}  // namespace jxc
