#include "xtsd_logic.h"

#include "password_logic.h"

namespace jxc {

bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword) {
    if (adminName.isEmpty()) return false;
    return VerifyOperatorPassword(adminName, typedPassword).has_value();
}

}  // namespace jxc
