#pragma once
// The reminder lists without widgets: the sales bills whose collection falls due, the
// goods reminders (added in a period, or due today by their schedule) and the start-up
// switch of today's reminders. Today comes from the relations clock (RelationsToday),
// which tests set. Every statement binds its values.

#include <QDate>
#include <QString>
#include <QStringList>

#include "datamodule.h"

namespace jxc {

// --- collection reminders ---------------------------------------------------------------

// A search names its period; what follows may be left out.
struct CollectionSearch {
    QString from, to;        // ls_ckrq, "yyyy-mm-dd", inclusive
    QString customerText{};  // code, short code or name contains it ("全部客户" = all)
    QString customerCode{};  // a chosen customer; when set it replaces the text
    // Bills listed whatever their reminder date: those whose date was just changed stay
    // in the list (showing the new date) until the next query.
    QStringList keptBills{};
};
// The sales bills with a reminder date in the period whose unpaid rest ls_yfje - ls_sfje
// is not 0 at 4 decimals, with customer and handler: yfje (ls_yfje + ls_yhje), ls_sfje,
// ls_yhje, wfje (the rest), u_name, ls_ckrq, ls_note; newest first.
QString CollectionRemindersSql(const CollectionSearch& s, Params* params);

// --- goods reminders --------------------------------------------------------------------

// The shown target of a reminder: "全体人员" for everybody.
inline const QString kEverybodyText = QStringLiteral("全体人员");

struct GoodsReminderSearch {
    QString from, to;  // the period, "yyyy-mm-dd", inclusive
    QString text{};    // goods code, name, short code or note contains it
};
// The management list: the reminders added (tx_tjsj) in the period that match the text,
// for everybody or for an existing operator (txdx his name), with their goods; ordered by
// tx_tjsj.
QString GoodsRemindersSql(const GoodsReminderSearch& s, Params* params);

// Today's list: the reminders for everybody and for the operator operatorSn that are due
// by today's date: once with tx_sj in the period (and matching the text), daily, weekly
// with today's weekday in tx_sj, monthly with today's two-digit day in tx_sj; every weekly
// one when the period spans more than 6 days, every monthly one when it spans more than
// 30. Ordered by tx_tjsj.
QString DueGoodsRemindersSql(const GoodsReminderSearch& s, const QString& operatorSn,
                             const QDate& today, Params* params);

// The a_sn of the operator logged in (curAdminName); empty when there is none.
QString CurrentOperatorSn();

// Deletes the goods reminder. One transaction.
void DeleteGoodsReminder(qint64 id);

// --- stock alarm, start-up switch, the tab in front -------------------------------------

// The stock alarm of a warehouse key ("-1" all warehouses) and a text.
QString StockAlarmSql(const QString& warehouse, const QString& text, Params* params);

// "程序启动时不再弹出本窗口": true when t_sjtx of jxc_txdisp is "1".
bool StartupRemindersOff();
// Writes t_sjtx: "1" when off, else "0". One transaction.
void SetStartupRemindersOff(bool off);

// The tab today's reminders show first: collections, then goods reminders, then the
// stock alarm, the first with rows; the collections without any rows.
int FirstReminderTab(int collections, int goodsReminders, int stockAlarms);

}  // namespace jxc
