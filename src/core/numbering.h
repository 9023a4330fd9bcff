#pragma once
// Numbers that users see: six-digit serial codes of master records, bill numbers
// (prefix + yymmdd + a six-digit daily counter), hierarchical goods class codes,
// proposed goods codes and stocktaking sheet numbers.
//
// Every routine reads the largest number in use and adds one; nothing is reserved,
// so a number becomes taken only when its row is written. Table and column names
// come from the callers and cannot be bound: they must be plain identifiers, else
// DbError. Running out of numbers is refused with DbError rather than giving a
// number that is already in use.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace jxc {

// Next serial code of a table's code column: the largest all-digit code plus one,
// "100001" when there is none. Codes with other characters are not counted.
QString GetNextSerialNo(const QString& table, const QString& column);
// The same on the account-set list (used for jxc_xtzt.zt_sn).
QString GetNextZtSerialNo(const QString& table, const QString& column);

// Next bill number of the prefix for today / for a bill date "yyyy-mm-dd".
// The day's counter is shared by every table holding numbers of the prefix:
// "CJ" also counts receipts and pending bills, "XS" also pending orders, counter
// sales and parked sales lines.
QString GetNextBillNo(const QString& table, const QString& column, const QString& prefix);
QString GetNextBillNoForDate(const QString& table, const QString& column, const QString& prefix,
                             const QString& billDate);
// The same with the date given as a date.
QString GetNextBillNoOn(const QString& table, const QString& column, const QString& prefix,
                        const QDate& billDate);

// Code of the goods class with key gc_cid: four digits under the root class
// ("1000" first), the parent's code plus three digits below that ("100" first).
QString GetNextGoodsClassSn(const QString& classKey);
// Proposed eight-digit goods code for the class key gc_cid.
QString GetNextGoodsSn(const QString& classKey);

// Stocktaking sheet number "PD" + the entry time as yymmddhhmmss. When a sheet of
// that second already exists, the next free second is taken so that two sheets
// never share a number.
QString GetNextStocktakingNo(const QDateTime& entryTime);

}  // namespace jxc
