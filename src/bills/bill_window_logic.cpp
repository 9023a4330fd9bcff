/*
 * Turns plain values into what a bill window needs around posting: the header handed to posting,
 * the refusal text for an incomplete entry, the SQL or lookups for partners, and an insert into
 * the barcode list. The functions keep no state of their own; table and column names come from
 * PartnerKind, while codes and flags are bound as parameters.
 */
#include "bill_window_logic.h"

#include <QStringList>

#include "lookups.h"
#include "partner_kind.h"
#include "shortcode.h"

namespace jxc {

BillHeader PostingHeader(const BillEntry& entry) {
    BillHeader h;
    h.billNo = entry.billNo;
    h.partnerSn = entry.partnerSn;
    h.partnerName = entry.partnerName;
    h.ckSn = entry.ckSn;
    h.ckName = entry.ckName;
    h.date = entry.date;
    h.due = entry.amount;
    h.paid = entry.settled;
    h.userSn = entry.userSn;
    h.userName = entry.userName;
    h.note = entry.note;
    h.sn2 = entry.sn2;
    h.account = entry.account;
    h.accountSn = entry.accountSn;
    return h;
}

QString BillEntryRefusal(const BillEntry& entry, int goodsLines, const QString& party) {
    if (goodsLines == 0) return QStringLiteral("单据中没有业务发生，不能保存！");
    if (entry.partnerName.isEmpty()) return QStringLiteral("请选择") + party + QStringLiteral("！");
    return {};
}

NumberField AmountBoxField(const QString& caption) {
    // Trimming comes first so that blanks after the colon don't hide it: "实付金额： " becomes "实付金额：",
    // then "实付金额". The loop takes full-width and ASCII colons, however many end the text.
    QString name = caption.trimmed();
    while (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':'))) name.chop(1);
    return {.name = name, .kind = NumberKind::Amount, .style = NumberStyle::Money};
}

QString PartnerName(const PartnerKind& kind, const QString& code) {
    return GetFirstValue(QStringLiteral("select ") + kind.nameColumn() + QStringLiteral(" from ") +
                             kind.table + QStringLiteral(" where ") + kind.codeColumn() +
                             QStringLiteral("=?"),
                         {code});
}

std::optional<PartnerRef> NewestPartner(const PartnerKind& kind) {
    std::optional<PartnerRef> newest;
    QSqlQuery& q = OpenSelect(QStringLiteral("select ") + kind.codeColumn() + QLatin1Char(',') +
                              kind.nameColumn() + QStringLiteral(" from ") + kind.table +
                              QStringLiteral(" order by id desc limit 1"));
    if (q.next()) newest = PartnerRef{ValueText(q.value(0)), ValueText(q.value(1))};
    // Both values are already copied into newest, so the query can be released here.
    q.finish();
    return newest;
}

QString RecentPartnersSql(const PartnerKind& kind, const QString& flag, Params* params) {
    // Movement rows keep the partner's code in ghs_sn whatever its kind.
    *params = {flag};
    // The subquery gives one row per partner code with its highest gl_djh, so the join neither
    // repeats a partner nor keeps one without movement rows of this flag.
    return QStringLiteral("select a.*,b.djh from ") + kind.table +
           QStringLiteral(
               " a inner join (select ghs_sn,max(gl_djh) as djh from jxc_goodslist "
               "where gl_flag=? group by ghs_sn) b on a.") +
           kind.codeColumn() + QStringLiteral("=b.ghs_sn where a.") + kind.col("forbid") +
           QStringLiteral("=0 order by b.djh desc");
}

bool AddGoodsToBarcodeList(const QString& goodsSn) {
    const QString barcode =
        GetFirstValue(QStringLiteral("select g_sptm from jxc_goods where g_sn=?"), {goodsSn});
    // A blank barcode ends the test before the list is queried.
    if (barcode.trimmed().isEmpty() ||
        RecordExists(QStringLiteral("jxc_tm"), QStringLiteral("g_sn"),
                     QStringLiteral("where g_sn=?"), {goodsSn}))
        return false;
    ExecSql(QStringLiteral("insert into jxc_tm (g_sn,tm_sl) values (?,1)"), {goodsSn});
    return true;
}

}  // namespace jxc
