#pragma once
// The password test of the lock windows: only the operator who is logged in can
// unlock the screen, with his password verified as the login verifies it. He is found by
// his key, so that a rename by another copy of the program meanwhile does not lock him out.

#include <QString>

namespace jxc {

// True when the typed password is the operator's own.
bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword);

enum class UnlockResult {
    Unlocked,
    WrongPassword,
    OperatorGone,  // deleted meanwhile: no password of his can unlock (OperatorGoneText)
};

// The lock's test of the typed password: the logged-in operator's name is read again by
// his key first (curAdminName follows a rename), then his password is verified.
UnlockResult UnlockWithPassword(const QString& typedPassword);

}  // namespace jxc
