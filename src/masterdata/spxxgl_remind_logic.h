#pragma once
// A goods reminder: one row of jxc_tx shown to everyone or to one operator once on a
// date, every day, on chosen weekdays or on a day of every month.

#include <QDate>
#include <QList>
#include <QString>

namespace jxc {

inline const QString kRemindEveryone = QStringLiteral("-1");

struct GoodsReminder {
    QString goodsSn;
    QString target = kRemindEveryone;  // "-1" everyone, else the operator's a_sn
    int kind = 1;                      // 1 once, 2 daily, 3 weekly, 4 monthly
    QDate date;                        // once
    QList<int> weekdays;               // weekly: 1 Monday .. 7 Sunday
    int monthDay = 1;                  // monthly: 1..31
    QString note;
};

// The schedule text tx_sj of the reminder.
QString ReminderSchedule(const GoodsReminder& r);
// Writes the row; the note is trimmed and cleaned, the operator and today recorded. A
// reminder without a goods code is refused with DbError (kReminderGoodsMissing).
inline const QString kReminderGoodsMissing = QStringLiteral("提醒商品必须填写！");
void SaveGoodsReminder(const GoodsReminder& r, const QDate& today = QDate::currentDate());

}  // namespace jxc
