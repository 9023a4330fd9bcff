/*
 * Reads, inserts and deletes the rows of jxc_fkfs, with fk_sn as the key for deletion because
 * names may repeat.
 */
#include "fkfs_logic.h"

#include "datamodule.h"
#include "numbering.h"
#include "shortcode.h"

namespace jxc {

void OpenFkfsList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Fkfs"),
                                 QStringLiteral("select * from jxc_fkfs order by id"));
}

QString AddPaymentMethod(const QString& name) {
    const QString text = name.trimmed();
    if (text.isEmpty()) return QStringLiteral("付款方式必须填写！");
    // The next code is fetched and its row inserted in one transaction; a blank name has returned
    // before it begins.
    Transaction tx;
    ExecSql(QStringLiteral("insert into jxc_fkfs (fk_sn,fk_name) values (?,?)"),
            {GetNextSerialNo(QStringLiteral("jxc_fkfs"), QStringLiteral("fk_sn")),
             SanitizeSqlText(text)});
    tx.commit();
    return {};
}

void DeletePaymentMethod(const QString& fkSn) {
    ExecSql(QStringLiteral("delete from jxc_fkfs where fk_sn=?"), {fkSn});
}

}  // namespace jxc
