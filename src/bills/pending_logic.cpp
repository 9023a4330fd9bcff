#include "pending_logic.h"

#include "shortcode.h"

namespace jxc {

namespace {

bool exists(const QString& sql, const Params& params) {
    return !GetFirstValue(sql, params).isEmpty();
}

QString likeContains(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QStringLiteral("%") + escaped + QStringLiteral("%");
}

}  // namespace

bool PendingApproved(const QString& billNo) {
    return exists(QStringLiteral("select 1 from jxc_shdj where gl_djh=? and sh_djzt<>0 limit 1"),
                  {billNo});
}

QString PendingBillsSql(const PendingListShape& shape, const QString& partyText,
                        const QString& keyText, Params* params) {
    QString s = partyText.trimmed();
    if (s == shape.allParties || s == shape.currentParty) s.clear();
    s = SanitizeSqlText(s);
    const QString k = SanitizeSqlText(keyText.trimmed());
    const QString sp = likeContains(s);
    const QString kp = likeContains(k);
    if (params) *params = Params{sp, sp, sp, kp, kp, kp, kp};
    // Only the fixed names of the shape go into the text; the search texts are bound.
    return QStringList{
        QStringLiteral("select a.*,b."),
        shape.partyName,
        QStringLiteral(",c.ck_name,u.u_name,"
                       "round(coalesce(a.sh_yfje,0)-coalesce(a.sh_sfje,0),4) as wfje,"
                       "case when a.sh_djzt=0 then '未审核' else '已审核' end as status "
                       "from jxc_shdj a left join "),
        shape.partyTable,
        QStringLiteral(" b on b."),
        shape.partyKey,
        QStringLiteral("=a.ghs_sn "
                       "left join jxc_ckxx c on c.ck_sn=a.ck_sn left join jxc_user u on "
                       "u.u_sn=a.u_sn where a.sh_flag='"),
        shape.flag,
        QStringLiteral("' and a.sh_djzt=0 and (coalesce(b."),
        shape.partyName,
        QStringLiteral(",'') like ? escape '\\' or coalesce(b."),
        shape.partyJm,
        QStringLiteral(",'') like ? escape '\\' or coalesce(a.ghs_sn,'') like ? escape '\\') "
                       "and (coalesce(a.gl_djh,'') like ? escape '\\' or coalesce(c.ck_name,'') "
                       "like ? escape '\\' or coalesce(a.ck_sn,'') like ? escape '\\' or "
                       "coalesce(a.sh_note,'') like ? escape '\\') order by a.id desc")}
        .join(QString());
}

QString PendingLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
        "from jxc_shsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

void RecomputePendingPayable(const QString& billNo) {
    ExecSql(QStringLiteral("update jxc_shdj set sh_yfje=(select round(coalesce(sum(sh_zje),0),4) "
                           "from jxc_shsp where gl_djh=?) where gl_djh=? and sh_djzt=0"),
            {billNo, billNo});
}

void DeletePendingBill(const QString& billNo) {
    Transaction tx;
    if (PendingApproved(billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已审核，不能删除！"));
    ExecSql(QStringLiteral("delete from jxc_shsp where gl_djh=?"), {billNo});
    ExecSql(QStringLiteral("delete from jxc_shdj where gl_djh=?"), {billNo});
    tx.commit();
}

bool DeletePendingLine(const QString& billNo, qint64 lineId) {
    Transaction tx;
    if (PendingApproved(billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已审核，不能修改！"));
    ExecSql(QStringLiteral("delete from jxc_shsp where id=? and gl_djh=?"), {lineId, billNo});
    bool headerGone = false;
    if (!exists(QStringLiteral("select 1 from jxc_shsp where gl_djh=? limit 1"), {billNo})) {
        ExecSql(QStringLiteral("delete from jxc_shdj where gl_djh=?"), {billNo});
        headerGone = true;
    } else {
        RecomputePendingPayable(billNo);
    }
    tx.commit();
    return headerGone;
}

}  // namespace jxc
