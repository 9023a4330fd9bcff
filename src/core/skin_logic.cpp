/*
 * Reads and overwrites the stored skin name; the update inserts nothing, so an empty table stays
 * empty.
 */
#include "skin_logic.h"

#include "datamodule.h"

namespace jxc {

QString ReadSavedSkinName() {
    return GetFirstValue(QStringLiteral("select skin_name from jxc_skin"));
}

void SaveSkinName(const QString& name) {
    ExecSql(QStringLiteral("update jxc_skin set skin_name=?"), {name});
}

}  // namespace jxc
