/*
 * Builds the schedule text of a goods reminder from its kind and writes the reminder as one jxc_tx
 * row inside a transaction.
 */
#include "spxxgl_remind_logic.h"

#include <algorithm>

#include "datamodule.h"
#include "globals.h"
#include "shortcode.h"

namespace jxc {

QString ReminderSchedule(const GoodsReminder& r) {
    switch (r.kind) {
        case 1:
            return r.date.toString(QStringLiteral("yyyy-MM-dd"));
        case 2:
            return QStringLiteral("程序启动时");
        case 3: {
            // std::unique drops only neighbouring duplicates, so the copy is sorted first: 3, 1, 3
            // becomes 1, 3 and yields "每周1,3".
            QList<int> days = r.weekdays;
            std::sort(days.begin(), days.end());
            days.erase(std::unique(days.begin(), days.end()), days.end());
            if (days.isEmpty()) return {};
            QStringList parts;
            for (int d : days) parts << QString::number(d);
            return QStringLiteral("每周") % parts.join(QLatin1Char(','));
        }
        case 4:
            // Padded to two digits: day 5 gives "每月05日".
            return QStringLiteral("每月") %
                   QStringLiteral("%1").arg(r.monthDay, 2, 10, QLatin1Char('0')) %
                   QStringLiteral("日");
    }
    return {};
}

void SaveGoodsReminder(const GoodsReminder& r, const QDate& today) {
    // Checked before the transaction opens; a code of blanks alone counts as missing too.
    if (r.goodsSn.trimmed().isEmpty()) throw DbError(kReminderGoodsMissing);
    Transaction tx;
    ExecSql(
        QStringLiteral("insert into jxc_tx (g_sn,tx_dx,tx_fs,tx_sj,a_name,tx_note,tx_lb,tx_tjsj) "
                       "values (?,?,?,?,?,?,0,?)"),
        {r.goodsSn, r.target, r.kind, ReminderSchedule(r), curAdminName,
         SanitizeSqlTextShort(r.note.trimmed(), TextLines::Several),
         today.toString(QStringLiteral("yyyy-MM-dd"))});
    tx.commit();
}

}  // namespace jxc
