/*
 * Tests the typed password against the logged-in operator after following a rename or deletion. A
 * deleted operator is reported before the password is tried, and an empty name matches no
 * password.
 */
#include "xtsd_logic.h"

#include "globals.h"
#include "password_logic.h"
#include "session_logic.h"

namespace jxc {

bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword) {
    if (adminName.isEmpty()) return false;
    return VerifyOperatorPassword(adminName, typedPassword).has_value();
}

UnlockResult UnlockWithPassword(const QString& typedPassword) {
    if (FollowLoggedInOperator() == OperatorState::Gone) return UnlockResult::OperatorGone;
    return OperatorPasswordMatches(curAdminName, typedPassword) ? UnlockResult::Unlocked
                                                                : UnlockResult::WrongPassword;
}

}  // namespace jxc
