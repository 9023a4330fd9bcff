#include "mainform_logic.h"

#include "datamodule.h"

namespace jxc {

bool ClaimWaitingHandover(const QString& operatorName) {
    const QString id = GetFirstValue(
        QStringLiteral("select id from jxc_jbgl where (jb_nextuser='' or jb_nextuser is null) and "
                       "jb_curruser<>'' order by id desc limit 1"));
    if (id.isEmpty()) return false;
    ExecSql(QStringLiteral("update jxc_jbgl set jb_nextuser=? where id=?"),
            {operatorName, id.toLongLong()});
    return true;
}

QString ReadCompanyShortName() {
    return GetFirstValue(QStringLiteral("select c_jc from jxc_company"));
}

bool RemindersAtStartupOn() {
    return !GetFirstValue(QStringLiteral("select t_sjtx from jxc_txdisp where t_sjtx='0'"))
                .isEmpty();
}

}  // namespace jxc
