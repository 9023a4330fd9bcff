/*
 * Builds the SQL text and bound values of the reminder lists, and reads or writes the start-up
 * switch. The list builders run no query: they return a statement and fill params, and the caller
 * opens both together. Values are bound by position, so they must be appended in the order their
 * question marks stand in the finished text, which is not always the order in which the parts are
 * built.
 */
#include "sjtx_logic.h"

#include "bill_logic.h"
#include "globals.h"
#include "kcbj_logic.h"
#include "name_match_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The goods text of the reminder lists: goods code, name, short code or note.
QString goodsTextCondition(const QString& text, Params* params) {
    // The test comes after the cleaning, so a text with nothing left adds neither a condition nor
    // values. Otherwise four patterns go in, one for each question mark below.
    const QString t = SanitizeSqlText(text.trimmed());
    if (t.isEmpty()) return {};
    const QString pattern = LikeContains(t);
    *params << pattern << pattern << pattern << pattern;
    return QStringLiteral(
        " and (a.g_sn like ? escape '\\' or coalesce(b.g_name,'') like ? escape '\\' or "
        "coalesce(b.g_jm,'') like ? escape '\\' or coalesce(a.tx_note,'') like ? escape '\\')");
}

// A reminder's goods and shown target; the target by name of the first operator row.
const QString kReminderColumns = QStringLiteral(
    "select a.id,a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.tx_fs,a.tx_sj,a.tx_note,"
    "a.tx_tjsj,a.tx_dx,a.a_name,case when a.tx_dx='-1' then '全体人员' else (select x.a_name from "
    "jxc_admin x where x.a_sn=a.tx_dx order by x.id limit 1) end as txdx from jxc_tx a join "
    "jxc_goods b on a.g_sn=b.g_sn ");

}  // namespace

QString CollectionRemindersSql(const CollectionSearch& s, Params* params) {
    params->clear();
    // The period's bills come through the reminder-date index and are sorted after.
    QString sql = QStringLiteral(
        "select a.id,a.gl_djh,a.ls_xsrq,c.kh_sn,c.kh_name,round(a.ls_yfje+coalesce(a.ls_yhje,0),4) "
        "as yfje,a.ls_sfje,a.ls_yhje,round(a.ls_yfje-coalesce(a.ls_sfje,0),4) as wfje,d.u_name,"
        "a.ls_ckrq,a.ls_note from jxc_lsxsd a join jxc_khxx c on a.kh_sn=c.kh_sn and c.id=(select "
        "min(x.id) from jxc_khxx x where x.kh_sn=a.kh_sn) left join jxc_user d on a.u_sn=d.u_sn "
        "and d.id=(select min(y.id) from jxc_user y where y.u_sn=a.u_sn) where ((a.ls_ckrq between "
        "? and ? and a.ls_ckrq<>'')");
    *params << s.from << s.to;
    // One question mark per kept bill: two bills give "in (?,?)". Their numbers are bound after
    // the period and before the customer.
    if (!s.keptBills.isEmpty()) {
        sql +=
            QStringLiteral(" or a.gl_djh in (%1)")
                .arg(QStringList(s.keptBills.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        for (const QString& no : s.keptBills) *params << no;
    }
    // The bracket closes the choice between period and kept bills, so the unpaid and customer
    // conditions bind both: a kept bill that has been paid drops out. A rest of 0.00004 rounds to
    // 0 and counts as paid.
    sql += QStringLiteral(") and round(coalesce(a.ls_yfje,0)-coalesce(a.ls_sfje,0),4)<>0");
    if (!s.customerCode.isEmpty()) {
        sql += QStringLiteral(" and a.kh_sn=?");
        *params << s.customerCode;
    } else {
        QString t = s.customerText.trimmed();
        // The caption for all customers stands in the name box like typed text; searched for
        // literally, it would filter the list by that wording.
        if (t == kAllCustomersText) t.clear();
        if (t = SanitizeSqlText(t); !t.isEmpty()) {
            sql += QStringLiteral(
                " and (c.kh_sn like ? escape '\\' or coalesce(c.kh_name,'') like ? escape '\\' "
                "or coalesce(c.kh_jm,'') like ? escape '\\')");
            const QString pattern = LikeContains(t);
            *params << pattern << pattern << pattern;
        }
    }
    // The unary plus stops SQLite from using the id order of the table for the sort, which would
    // compete with the reminder-date index.
    return sql + QStringLiteral(" order by +a.id desc");
}

QString GoodsRemindersSql(const GoodsReminderSearch& s, Params* params) {
    params->clear();
    *params << s.from << s.to;
    // The period was bound before this expression because goodsTextCondition appends its patterns
    // while the text is put together.
    return kReminderColumns +
           QStringLiteral(
               "where a.tx_tjsj between ? and ? and (a.tx_dx='-1' or exists(select 1 "
               "from jxc_admin x where x.a_sn=a.tx_dx))") +
           goodsTextCondition(s.text, params) + QStringLiteral(" order by a.tx_tjsj,a.id");
}

QString DueGoodsRemindersSql(const GoodsReminderSearch& s, const QString& operatorSn,
                             const QDate& today, Params* params) {
    // The operator is bound first although his condition is added last: in the finished text it
    // stands before the due conditions.
    params->clear();
    *params << operatorSn << s.from << s.to;
    // Period and text sit inside this bracket, so they narrow the one-time reminders and leave the
    // daily, weekly and monthly ones alone.
    QString once = QStringLiteral("(a.tx_fs=1 and a.tx_sj between ? and ?") +
                   goodsTextCondition(s.text, params) + QStringLiteral(")");
    *params << QString::number(today.dayOfWeek())
            << QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'));
    // The weekday is 1 for Monday to 7 for Sunday. The day is padded, so the 5th looks for "05"
    // and does not hit "15" or "25".
    QString due = once + QStringLiteral(
                             " or a.tx_fs=2 or (a.tx_fs=3 and instr(coalesce(a.tx_sj,''),?)>0) "
                             "or (a.tx_fs=4 and instr(coalesce(a.tx_sj,''),?)>0)");
    const QDate from = QDate::fromString(s.from, QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(s.to, QStringLiteral("yyyy-MM-dd"));
    // The 1st to the 7th gives 6 and adds nothing; the 1st to the 8th gives 7 and adds all weekly
    // reminders. An unreadable date counts as 0.
    const qint64 span = from.isValid() && to.isValid() ? from.daysTo(to) : 0;
    if (span > 6) due += QStringLiteral(" or a.tx_fs=3");
    if (span > 30) due += QStringLiteral(" or a.tx_fs=4");
    return kReminderColumns +
           QStringLiteral(
               "where (a.tx_dx='-1' or (a.tx_dx=? and exists(select 1 from jxc_admin "
               "x where x.a_sn=a.tx_dx))) and (") +
           due + QStringLiteral(") order by a.tx_tjsj,a.id");
}

QString CurrentOperatorSn() {
    if (curAdminName.isEmpty()) return {};
    return GetFirstValue(
        QStringLiteral("select a_sn from jxc_admin where a_name=? order by id limit 1"),
        {curAdminName});
}

void DeleteGoodsReminder(qint64 id) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_tx where id=?"), {id});
    tx.commit();
}

QString StockAlarmSql(const QString& warehouse, const QString& text, Params* params) {
    return AlertGoodsSql(warehouse, text, params);
}

bool StartupRemindersOff() {
    // Any value but "1" leaves the reminders on.
    return GetFirstValue(QStringLiteral("select t_sjtx from jxc_txdisp order by id limit 1")) ==
           QLatin1String("1");
}

void SetStartupRemindersOff(bool off) {
    Transaction tx;
    // There is no where clause, so the row with the lowest id, which StartupRemindersOff reads, is
    // covered.
    ExecSql(QStringLiteral("update jxc_txdisp set t_sjtx=?"),
            {off ? QStringLiteral("1") : QStringLiteral("0")});
    tx.commit();
}

int FirstReminderTab(int collections, int goodsReminders, int stockAlarms) {
    if (collections > 0) return 0;
    if (goodsReminders > 0) return 1;
    if (stockAlarms > 0) return 2;
    return 0;
}

}  // namespace jxc
