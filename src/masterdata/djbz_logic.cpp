/*
 * Stores and deletes the stock remarks in jxc_djbz and knows which callers may receive one. Each
 * write runs in its own transaction, which is committed as the last step.
 */
#include "djbz_logic.h"

#include "datamodule.h"
#include "numbering.h"
#include "shortcode.h"

namespace jxc {

// The comparison is exact and case-sensitive, so "JH" or an empty tag is not a caller.
bool IsRemarkCaller(const QString& tag) {
    static const QStringList tags{QStringLiteral("jh"),   QStringLiteral("th"),
                                  QStringLiteral("xs"),   QStringLiteral("xsth"),
                                  QStringLiteral("xshh"), QStringLiteral("thxs")};
    return tags.contains(tag);
}

QString SaveRemark(const QString& currentSn, const QString& text, QString* newCode) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("备注信息必须填写！");
    // The cleaned text is both compared and stored; comparing the raw text could miss a duplicate
    // that only appears after cleaning.
    const QString clean = SanitizeSqlText(t);
    Transaction tx;
    QString sql = QStringLiteral("select dj_name from jxc_djbz where dj_name=?");
    Params p{clean};
    if (!currentSn.isEmpty()) {
        // Leaves the remark itself out of the duplicate search. Without this, saving a remark with
        // unchanged text would find its own row and be refused.
        sql += QStringLiteral(" and dj_sn<>?");
        p << currentSn;
    }
    if (!GetFirstValue(sql, p).isEmpty()) return QStringLiteral("备注信息不能重复！");
    if (!currentSn.isEmpty()) {
        ExecSql(QStringLiteral("update jxc_djbz set dj_name=? where dj_sn=?"), {clean, currentSn});
    } else {
        // The number is taken inside the transaction that also inserts the row. newCode is filled
        // on this path only; a modify leaves it untouched.
        const QString code = GetNextSerialNo(QStringLiteral("jxc_djbz"), QStringLiteral("dj_sn"));
        ExecSql(QStringLiteral("insert into jxc_djbz (dj_sn,dj_name) values (?,?)"), {code, clean});
        if (newCode) *newCode = code;
    }
    tx.commit();
    return {};
}

void DeleteRemark(const QString& sn) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_djbz where dj_sn=?"), {sn});
    tx.commit();
}

}  // namespace jxc
