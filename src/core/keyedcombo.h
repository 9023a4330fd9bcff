#pragma once
// Drop-down lists filled from a table. The text shown is a name; keyed lists carry
// each row's key as the item's data (Qt::UserRole), which the windows write into their
// rows. The key "-1" marks an extra item that is not a row: first, it means all rows
// ("所有仓库"); last, it opens the list window to add a row ("新增经办人.....").
//
// Table, column, order and where texts are statement fragments written in code; values
// in a where-clause go through params. Every filler clears the list first and blocks
// the box's signals while it fills, so no change handler runs half-way, and makes the box
// as wide as its longest item, never squeezed narrower by its row (unless the box was given
// its own size policy).

#include <QString>

#include "datamodule.h"

class QComboBox;

namespace jxc {

// The key of an extra item that is not a row.
inline const QString kExtraItemKey = QStringLiteral("-1");

// Plain lists without keys (units, colours, specifications). The order of the extra
// items differs on purpose between the two:
// FillComboItems: an empty item when blankFlag is "1", then extraItem when not empty, then rows.
void FillComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                    const QString& order, const QString& blankFlag, const QString& extraItem);
// FillCxComboItems: extraItem when not empty, then an empty item when blankFlag is "1", then rows.
void FillCxComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                      const QString& order, const QString& blankFlag, const QString& extraItem);

// firstItem (key "-1") when not empty, then every row with its key.
void FillKeyedCombo(QComboBox* box, const QString& table, const QString& textColumn,
                    const QString& keyColumn, const QString& order, const QString& firstItem);
// As FillKeyedCombo over the rows the where-clause ("where ...") selects.
void FillKeyedComboWhere(QComboBox* box, const QString& table, const QString& textColumn,
                         const QString& keyColumn, const QString& order, const QString& where,
                         const QString& firstItem, const Params& params = {});
// The selected rows with their keys, then lastItem (key "-1") only when both the
// where-clause and lastItem are not empty.
void FillKeyedComboWhereLast(QComboBox* box, const QString& table, const QString& textColumn,
                             const QString& keyColumn, const QString& order, const QString& where,
                             const QString& lastItem, const Params& params = {});
// Every row with its key, no extra item.
void FillKeyedComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                         const QString& keyColumn, const QString& order);
// Every row of a table of the account-set list (ADOConnZT must be open) with its key.
void FillZtKeyedCombo(QComboBox* box, const QString& table, const QString& textColumn,
                      const QString& keyColumn, const QString& order);

// The key of the item at index (callers pass the selected index). An index that names
// no item throws std::out_of_range; an item without a key gives the empty text.
QString GetComboKey(const QComboBox* box, int index);
QString GetCxComboKey(const QComboBox* box, int index);
// The key of the selected item; empty with none selected.
QString CurrentComboKey(const QComboBox* box);

// Selects the first item whose text is exactly the name a record stored (an employee, a
// warehouse), or no item at all when none has it: a record whose reference is gone shows
// nothing rather than whatever the list holds first.
void SelectComboText(QComboBox* box, const QString& text);
// Selects the item whose key is the code a record stored (an employee), or no item at all
// when none has it. Names may be shared; codes are not.
void SelectComboKey(QComboBox* box, const QString& key);
// Selects the item whose key is key (a proposed warehouse), else the first item, else none.
void SelectComboKeyOrFirst(QComboBox* box, const QString& key);

}  // namespace jxc
