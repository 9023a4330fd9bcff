#include "mainform_logic.h"

#include "datamodule.h"

namespace jxc {

bool ClaimWaitingHandover(const QString& operatorName) {
    // One statement: two copies of the program logging in at once cannot both claim it.
    return ExecSql(QStringLiteral("update jxc_jbgl set jb_nextuser=? where id=(select id from "
                                  "jxc_jbgl where (jb_nextuser='' or jb_nextuser is null) and "
                                  "jb_curruser<>'' order by id desc limit 1) and "
                                  "(jb_nextuser='' or jb_nextuser is null)"),
                   {operatorName}) > 0;
}

QString ReadCompanyShortName() {
    return GetFirstValue(QStringLiteral("select c_jc from jxc_company"));
}

bool RemindersAtStartupOn() {
    return !GetFirstValue(QStringLiteral("select t_sjtx from jxc_txdisp where t_sjtx='0'"))
                .isEmpty();
}

}  // namespace jxc
