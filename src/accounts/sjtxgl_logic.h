#pragma once
// Goods reminders as the reminder dialogs add and change them, and the collection reminder
// date of a sales bill. The stored form of a reminder is the one of the goods catalogue's
// reminder (spxxgl_remind_logic): these routines build on it.

#include <QDate>
#include <QString>

#include "spxxgl_remind_logic.h"

namespace jxc {

// A stored goods reminder as a reminder list shows it.
struct GoodsReminderRow {
    qint64 id = 0;
    QString goodsSn;
    QString goodsName;
    int kind = 1;      // tx_fs
    QString schedule;  // tx_sj
    QString note;      // tx_note
    QString target;    // tx_dx
};

// The reminder a dialog shows for a stored row: kind 1 the date of the schedule text, kind 3
// the weekday numbers it contains, kind 4 the day in its characters 3 and 4 (1 when none).
GoodsReminder ReminderOfRow(const GoodsReminderRow& row);
// The stored row with that id (id 0 when there is none).
GoodsReminderRow LoadGoodsReminder(qint64 id);

// Why a reminder cannot be saved: "提醒商品必须填写！" without a goods item,
// "提醒内容必须填写！" with an empty trimmed note; empty when it can.
QString GoodsReminderRefusal(const GoodsReminder& r);
// Adds the reminder (SaveGoodsReminder), refused as above with DbError.
void AddGoodsReminder(const GoodsReminder& r, const QDate& today = QDate::currentDate());
// Changes the reminder with that id: goods, target, kind, schedule, note and the operator;
// the day it was added and tx_lb stay. Refused as above with DbError, and with
// kNoGoodsReminder when there is no reminder with that id. One transaction.
void ModifyGoodsReminder(qint64 id, const GoodsReminder& r);
inline const QString kNoGoodsReminder = QStringLiteral("没有找到该提醒信息，不能修改！");

// A sales bill as the collection reminder list shows it.
struct CollectionReminderRow {
    QString billNo;
    QString date;
    QString customer;
    double due = 0, received = 0, discount = 0;
    QString reminder;  // ls_ckrq
    double open() const { return due - received - discount; }
};
// The sales bill's row (billNo empty when there is no such bill).
CollectionReminderRow LoadCollectionReminder(const QString& billNo);
// Writes the new collection reminder date of the sales bill. One transaction. DbError
// (kNoReminderBill), nothing written, when there is no such sales bill.
void SetCollectionReminder(const QString& billNo, const QDate& date);
inline const QString kNoReminderBill = QStringLiteral("没有找到该销售单据，不能修改提醒时间！");

}  // namespace jxc
