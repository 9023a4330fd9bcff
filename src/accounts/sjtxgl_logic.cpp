/*
 * Moves two kinds of reminder between the dialogs and the database: goods reminders in jxc_tx and
 * the collection date ls_ckrq on a sales bill in jxc_lsxsd. A loaded row passes through
 * ReminderOfRow to become the form a dialog edits, and both ways of saving that form pass
 * GoodsReminderRefusal first. The two updates here read a count of zero changed rows as a missing
 * record and throw before their commit.
 */
#include "sjtxgl_logic.h"

#include <QSqlQuery>

#include "account_side_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "shortcode.h"

namespace jxc {

GoodsReminder ReminderOfRow(const GoodsReminderRow& row) {
    GoodsReminder r;
    r.goodsSn = row.goodsSn;
    r.target = row.target.isEmpty() ? kRemindEveryone : row.target;
    r.kind = row.kind;
    r.note = row.note;
    switch (row.kind) {
        case 1:
            r.date = QDate::fromString(row.schedule, QStringLiteral("yyyy-MM-dd"));
            break;
        case 3:
            // The digits are tested from 1 to 7, so separators and order in the text do not
            // matter: "5,1,5" adds 1, then 5, once each.
            for (int d = 1; d <= 7; ++d)
                if (row.schedule.contains(QString::number(d))) r.weekdays << d;
            break;
        case 4: {
            // mid counts from 0, and toInt gives 0 for text that is no number. So "ab15" gives 15,
            // while "ab40" and "ab" both fall back to 1.
            const int day = row.schedule.mid(2, 2).toInt();
            r.monthDay = day >= 1 && day <= 31 ? day : 1;
            break;
        }
        default:
            break;
    }
    return r;
}

GoodsReminderRow LoadGoodsReminder(qint64 id) {
    GoodsReminderRow row;
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select a.id,a.g_sn,b.g_name,a.tx_fs,a.tx_sj,a.tx_note,a.tx_dx from jxc_tx a "
            "left join jxc_goods b on a.g_sn=b.g_sn where a.id=?"),
        {id});
    if (q.next()) {
        row.id = q.value(0).toLongLong();
        row.goodsSn = q.value(1).toString();
        row.goodsName = q.value(2).toString();
        row.kind = q.value(3).toInt();
        row.schedule = q.value(4).toString();
        row.note = q.value(5).toString();
        row.target = q.value(6).toString();
    }
    q.finish();
    return row;
}

QString GoodsReminderRefusal(const GoodsReminder& r) {
    if (r.goodsSn.trimmed().isEmpty()) return QStringLiteral("提醒商品必须填写！");
    if (r.note.trimmed().isEmpty()) return QStringLiteral("提醒内容必须填写！");
    return {};
}

void AddGoodsReminder(const GoodsReminder& r, const QDate& today) {
    if (const QString refusal = GoodsReminderRefusal(r); !refusal.isEmpty()) throw DbError(refusal);
    SaveGoodsReminder(r, today);
}

void ModifyGoodsReminder(qint64 id, const GoodsReminder& r) {
    if (const QString refusal = GoodsReminderRefusal(r); !refusal.isEmpty()) throw DbError(refusal);
    // Opened after the check, so a refused reminder starts no transaction; a throw below leaves
    // before the commit.
    Transaction tx;
    if (ExecSql(QStringLiteral("update jxc_tx set g_sn=?,tx_dx=?,tx_fs=?,tx_sj=?,a_name=?,"
                               "tx_note=? where id=?"),
                {r.goodsSn, r.target, r.kind, ReminderSchedule(r), curAdminName,
                 SanitizeSqlTextShort(r.note.trimmed(), TextLines::Several), id}) == 0)
        throw DbError(kNoGoodsReminder);
    tx.commit();
}

CollectionReminderRow LoadCollectionReminder(const QString& billNo) {
    CollectionReminderRow row;
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select a.gl_djh,a.ls_xsrq,b.kh_name,a.ls_yfje+coalesce(a.ls_yhje,0),"
            "a.ls_sfje,a.ls_yhje,a.ls_ckrq from jxc_lsxsd a "
            "left join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b") " where a.gl_djh=?"),
        {billNo});
    if (q.next()) {
        row.billNo = q.value(0).toString();
        row.date = q.value(1).toString();
        row.customer = q.value(2).toString();
        // The query adds the discount back to ls_yfje, because open() takes it off again. With
        // ls_yfje 90, ls_yhje 10 and ls_sfje 40, due is 100 and open() gives 100 - 40 - 10 = 50.
        row.due = q.value(3).toDouble();
        row.received = q.value(4).toDouble();
        row.discount = q.value(5).toDouble();
        row.reminder = q.value(6).toString();
    }
    q.finish();
    return row;
}

void SetCollectionReminder(const QString& billNo, const QDate& date) {
    Transaction tx;
    // An empty number stops at the first test, before the update runs, and ends in the same error
    // as an unknown bill.
    if (billNo.isEmpty() || ExecSql(QStringLiteral("update jxc_lsxsd set ls_ckrq=? where gl_djh=?"),
                                    {date.toString(QStringLiteral("yyyy-MM-dd")), billNo}) == 0)
        throw DbError(kNoReminderBill);
    tx.commit();
}

}  // namespace jxc
