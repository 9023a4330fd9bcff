/*
 * Reads single pending bills from jxc_shdj for the dialogs: the whole header with its names, the
 * warehouse code, or the due amount. Each lookup matches the bill number together with the kind's
 * sh_flag and takes the row with the lowest id if there are several.
 */
#include "pending_dialog_logic.h"

#include <QSqlQuery>

#include "datamodule.h"
#include "partner_kind.h"

namespace jxc {

std::optional<PendingBillHeader> ReadPendingBillHeader(const PendingBillKind& kind,
                                                       const QString& billNo, bool notApproved) {
    // Table and column names come from the kind, never from what a user typed.
    const PartnerKind& p = *kind.partner;
    // The left joins keep the header even when its partner, warehouse or user no longer exists;
    // the name is then null. The reads below go by position, so a change to the select list has to
    // be made there too.
    const QString sql = QStringLiteral("select a.gl_djh,a.ghs_sn,b.") % p.nameColumn() %
                        QStringLiteral(
                            ",c.ck_name,a.sh_rq,a.sh_note,d.u_name,a.a_name,a.gl_djh2,a.sh_yfje,"
                            "a.sh_sfje from jxc_shdj a left join ") %
                        p.table % QStringLiteral(" b on a.ghs_sn=b.") % p.codeColumn() %
                        QStringLiteral(
                            " left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                            "left join jxc_user d on a.u_sn=d.u_sn "
                            "where a.gl_djh=? and a.sh_flag=?") %
                        (notApproved ? QStringLiteral(" and a.sh_djzt=0") : QString()) %
                        QStringLiteral(" order by a.id limit 1");
    QSqlQuery& q = OpenSelect(sql, {billNo, kind.flag});
    if (!q.next()) {
        // The query is finished on both ways out, with and without a row.
        q.finish();
        return std::nullopt;
    }
    PendingBillHeader h;
    h.billNo = ValueText(q.value(0));
    h.partnerSn = ValueText(q.value(1));
    h.partnerName = ValueText(q.value(2));
    h.warehouse = ValueText(q.value(3));
    h.date = ValueText(q.value(4));
    h.note = ValueText(q.value(5));
    h.handler = ValueText(q.value(6));
    h.operatorName = ValueText(q.value(7));
    h.paperNo = ValueText(q.value(8));
    h.due = q.value(9).toDouble();
    h.settled = q.value(10).toDouble();
    q.finish();
    return h;
}

// The approval state is not tested, so an approved bill gives its warehouse too.
QString PendingBillWarehouse(const PendingBillKind& kind, const QString& billNo) {
    return GetFirstValue(QStringLiteral("select ck_sn from jxc_shdj where gl_djh=? and "
                                        "sh_flag=? order by id limit 1"),
                         {billNo, kind.flag});
}

std::optional<double> PendingDueAmount(const PendingBillKind& kind, const QString& billNo) {
    // coalesce turns a missing amount into 0, which leaves the empty text to mean that no row was
    // found. A pending bill without an amount thus gives 0 and an approved one gives nullopt.
    const QString due =
        GetFirstValue(QStringLiteral("select coalesce(sh_yfje,0) from jxc_shdj where gl_djh=? "
                                     "and sh_flag=? and sh_djzt=0 order by id limit 1"),
                      {billNo, kind.flag});
    if (due.isEmpty()) return std::nullopt;
    return due.toDouble();
}

}  // namespace jxc
