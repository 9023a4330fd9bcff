#include "xtsd_logic.h"

#include "datamodule.h"
#include "shortcode.h"

namespace jxc {

QString StoredPasswordForm(const QString& typed) {
    return SanitizeSqlTextShort(typed.trimmed());
}

bool OperatorPasswordMatches(const QString& adminName, const QString& typedPassword) {
    if (adminName.isEmpty()) return false;
    // The text columns compare without case; a password must match exactly, and
    // an operator stored without a password has the empty one.
    const QString found =
        GetFirstValue(QStringLiteral("select a_name from jxc_admin where a_name=? and "
                                     "ifnull(a_pwd,'')=? collate binary"),
                      {adminName, StoredPasswordForm(typedPassword)});
    return !found.isEmpty();
}

}  // namespace jxc
