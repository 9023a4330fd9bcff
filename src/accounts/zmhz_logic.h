#pragma once
// The account summary of all partners: one row per supplier and per customer with what
// was due, what was paid, the discounts and what is still open, narrowed by partner type,
// region, a search text and the barred flag; and the quick goods reminder of the window.

#include <QDate>
#include <QString>
#include <QStringList>

#include "datamodule.h"
#include "name_match_logic.h"

namespace jxc {

// The tree node the summary is narrowed to.
enum class ZmhzNode { All, Suppliers, Customers, Type };

struct ZmhzFilter {
    QString text;             // code, name or short code contains it (empty: every partner)
    QString region;           // z_name; empty for "所有地区"
    bool showBarred = false;  // "显示禁用的供货商、客户"
    ZmhzNode node = ZmhzNode::All;
    QString
        typeName;  // with ZmhzNode::Type: gt_name or kt_name (a name of both kinds matches both)
};

// Q_Zmhz: gksn, ghskh, gkjm, dforbid, lxname, zname, yfje, sfje, yhje, wfje, dsort (1
// suppliers, 2 customers), suppliers first, each kind by code. The partners are joined to
// the per-partner totals of each bill and payment table that the database keeps (jxc_wlhz,
// schema_totals.h; a partner without rows shows zeros), so the summary costs the same on
// years of bills: wfje is the partner's open amount, what a customer owes us or what we
// owe a supplier. The texts are bound.
QString ZmhzSql(const ZmhzFilter& filter, Params* params);

// The type names of the tree: supplier types and customer types, each by id.
QStringList ZmhzSupplierTypes();
QStringList ZmhzCustomerTypes();

// Q_Goods7: the goods a reminder can name (not barred, no pseudo item), by code.
QString Goods7Sql();

// The quick reminder of the summary: once on a date, for everyone.
struct QuickReminder {
    QString goodsText;   // what the goods box holds
    QString chosenCode;  // the item taken from the goods panel while the box shows it
    QDate date;
    QString note;
};

// The goods code a reminder is saved for: the box's item as ResolveName finds it (the chosen
// item while its name is what the box holds, else the one goods item of exactly that name,
// GoodsNameLookup); empty when no goods item, or more than one, has that name.
QString QuickReminderGoods(const QuickReminder& r);
// Why the reminder cannot be saved ("请填写商品信息！", "商品信息不存在，请重新填写！",
// a name several goods items share (NameMatchRefusal), "请填写提醒内容！"), empty when it
// can.
QString QuickReminderRefusal(const QuickReminder& r);
// Its refusals of the goods box: "请填写商品信息！" empty, "商品信息不存在，请重新填写！" for a
// name no goods item has; a name several share gets the shared message.
inline const BoxRefusals kQuickReminderGoodsRefusals{
    QStringLiteral("请填写商品信息！"), QStringLiteral("商品信息不存在，请重新填写！"), {}};
// Saves the reminder (refused as above with DbError): one jxc_tx row, kind 1 (once) on the
// date, for everyone ("-1"), for the goods item QuickReminderGoods names. One transaction.
void SaveQuickReminder(const QuickReminder& r, const QDate& today = QDate::currentDate());

}  // namespace jxc
