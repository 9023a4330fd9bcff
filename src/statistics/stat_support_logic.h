#pragma once
// What the statistics windows share without widgets: the class condition on a goods
// alias, the "contains" condition of a typed text, the one-of-two-flags condition of a
// bill kind, and the status line naming the filters in force.

#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "datamodule.h"

namespace jxc {

// A period as the statistics compare it: "yyyy-mm-dd" text, both ends included.
struct StatPeriod {
    QString from, to;
};

// The movement rows as "a", read through the index led by kind and date: the statements
// ask for one or two kinds over a period, and on analysed files of years of rows the
// planner otherwise walks the goods-led index once per goods item.
QString StatMovementRows();
// The movement rows as "a", read through the date index, in the order they were posted:
// for grouped statements that need columns the index above does not hold (partner, names,
// bill number). Their rows lie together in the file, where the kind-led index would send
// each row's lookup elsewhere.
QString StatMovementRowsByDate();
// The movement rows as "a", read through the index led by goods code and date, which also
// holds the kind, the quantity, the amount and the profit: for sums over the goods of a
// goods select, read goods by goods in the select's order without touching a row.
QString StatMovementRowsByGoods();

// A line list over the movement rows of two kinds in the given order ("a.gl_kdrq desc,
// a.id"): one arm per kind, merged. SQLite reads each arm in date order through the
// kind-and-date index and merges them, so that a grid reading on demand gets its first rows
// before the period is read whole (one select over both kinds sorts the period first).
// `select` names both kinds as `both` ("a.gl_flag in ('xs','xt')"); its parameters are
// repeated per arm. A select without `both` (one kind) is only ordered.
QString StatLinesByKind(const QString& select, const QString& both, const QStringList& kinds,
                        const QString& order, Params* params);

// " and <goods>.gc_sn begins with classCode", its values appended; nothing for an empty
// code (the top class: every goods item counts, also those without a class code).
QString StatClassCondition(const QString& goodsAlias, const QString& classCode, Params* params);

// " and (c1 like ? or c2 like ? ...)" for the trimmed, cleaned text contained in any of
// the columns; nothing for an empty text.
QString StatContainsCondition(const QStringList& columns, const QString& typed, Params* params);

// "column=?" appended with its value when value is not empty.
QString StatEqualsCondition(const QString& column, const QString& value, Params* params);

// The margin in percent of a profit over an amount, rounded to two decimals by the
// database; 0 for an amount of 0.
QString StatMargin(const QString& profit, const QString& amount);

// The partners not barred, by id: suppliers (Q_Ghsxx) or customers (Q_Khxx).
QString StatPartnerListSql(bool customers);

// The warehouse name, date and handler name a posted bill's header has stored, by the
// prefix of its number: purchase receipts "CJ", purchase returns "CT", sales "XS" and
// customer returns "XT". Empty for a number of another kind.
QString StatStoredBillSql(const QString& billNo, Params* params);

// The status line: "label：value" of each filter whose value is not empty, joined by two
// spaces; "无筛选条件" when none is in force.
QString StatFilterStatus(const std::vector<QPair<QString, QString>>& filters);

}  // namespace jxc
