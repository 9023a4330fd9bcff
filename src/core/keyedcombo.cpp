/*
 * Fills drop-down lists from database rows and reads or sets the selection by text or by key. A
 * filler builds a select statement, readRows turns the result into Item values, and fill replaces
 * the content of the box with extras and rows. Reading is finished before fill starts, so a
 * DbError from a misnamed column leaves the box as it was. Keys travel as item data, where the
 * lookup and selection functions find them again.
 */
#include "keyedcombo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <stdexcept>
#include <utility>
#include <vector>

namespace jxc {

namespace {

struct Item {
    QString text;
    QString key;
};

// The where text brings its own keyword, and one of blanks counts as empty: table jxc_admin with
// order id gives "select * from jxc_admin order by id". The order must not be empty, since "order
// by" is written in either case.
QString selectStatement(const QString& table, const QString& where, const QString& order) {
    QString sql = QStringLiteral("select * from ") + table;
    if (!where.trimmed().isEmpty()) sql += QStringLiteral(" ") + where;
    sql += QStringLiteral(" order by ") + order;
    return sql;
}

int columnIndex(QSqlQuery& query, const QString& column, const QString& sql) {
    const int at = query.record().indexOf(column);
    // indexOf gives -1 for an unknown name. The query is finished first, so that the shared
    // scratch query is not left active behind the exception.
    if (at < 0) {
        query.finish();
        throw DbError(QStringLiteral("没有这一列：") + column + QStringLiteral("\n") + sql);
    }
    return at;
}

// Reads all rows before the box is touched, so the scratch query is free again by
// the time anything reacts to the new items.
std::vector<Item> readRows(QSqlQuery& query, const QString& sql, const Params& params,
                           const QString& textColumn, const QString& keyColumn) {
    OpenQuery(query, sql, params);
    const int textAt = columnIndex(query, textColumn, sql);
    // -1 means that no key column was asked for; a named column that is missing throws instead.
    // Both lookups come before the loop, so a wrong name is reported even when the table has no
    // rows.
    const int keyIdx = keyColumn.isEmpty() ? -1 : columnIndex(query, keyColumn, sql);
    std::vector<Item> rows;
    while (query.next()) {
        Item item{ValueText(query.value(textAt)), QString()};
        if (keyIdx >= 0) item.key = ValueText(query.value(keyIdx));
        rows.push_back(std::move(item));
    }
    query.finish();
    return rows;
}

std::vector<Item> readMain(const QString& sql, const Params& params, const QString& textColumn,
                           const QString& keyColumn) {
    if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
    return readRows(F_DataModule->QueryTmp(), sql, params, textColumn, keyColumn);
}

void fill(QComboBox* box, const std::vector<Item>& before, const std::vector<Item>& rows,
          const std::vector<Item>& after, bool keyed) {
    // Adding the first item makes it current, but no handler hears of it; a caller that depends on
    // the choice has to act after the fill.
    const QSignalBlocker blocker(box);
    // A box sized on its first showing keeps the width of what it held then: filled
    // later (on activation), "所有仓库" would show cut. Sized to its items instead, on
    // every fill; a box given another policy keeps it.
    if (box->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow)
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt keeps the least width of a box from the items it held when that was first asked
    // (none, for a box filled on activation), and a crowded row squeezes the box down to
    // it. Laid out no narrower than the width its items need, which follows every fill,
    // skin and font.
    if (box->sizeAdjustPolicy() == QComboBox::AdjustToContents &&
        box->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
        QSizePolicy policy = box->sizePolicy();
        // Clearing the shrink bit turns Preferred (grow 1 + shrink 4 = 5) into Minimum (1) and
        // leaves Fixed (0) as it is.
        policy.setHorizontalPolicy(
            QSizePolicy::Policy(policy.horizontalPolicy() & ~QSizePolicy::ShrinkFlag));
        box->setSizePolicy(policy);
    }
    box->clear();
    auto add = [&](const Item& item) {
        if (keyed)
            box->addItem(item.text, item.key);
        else
            box->addItem(item.text);
    };
    for (const Item& i : before) add(i);
    for (const Item& i : rows) add(i);
    for (const Item& i : after) add(i);
}

// Flag "1" asks for the blank item, another value does not. With flag "1" and extra item X,
// blankFirst gives blank, X; without it the result is X, blank.
std::vector<Item> plainExtras(const QString& blankFlag, const QString& extraItem, bool blankFirst) {
    std::vector<Item> extras;
    const bool blank = blankFlag == QLatin1String("1");
    if (blankFirst && blank) extras.push_back({QString(QLatin1String("")), QString()});
    if (!extraItem.isEmpty()) extras.push_back({extraItem, QString()});
    if (!blankFirst && blank) extras.push_back({QString(QLatin1String("")), QString()});
    return extras;
}

// In a box of 3 items the indexes 0 to 2 pass, while -1 and 3 throw. An item added without data
// yields an empty string, because an invalid QVariant converts to one.
QString keyAt(const QComboBox* box, int index) {
    if (!box || index < 0 || index >= box->count())
        throw std::out_of_range(QStringLiteral("列表索引越界 (%1)").arg(index).toStdString());
    return box->itemData(index).toString();
}

}  // namespace

void FillComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                    const QString& order, const QString& blankFlag, const QString& extraItem) {
    const auto rows = readMain(selectStatement(table, QString(), order), {}, textColumn, QString());
    fill(box, plainExtras(blankFlag, extraItem, true), rows, {}, false);
}

void FillCxComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                      const QString& order, const QString& blankFlag, const QString& extraItem) {
    const auto rows = readMain(selectStatement(table, QString(), order), {}, textColumn, QString());
    fill(box, plainExtras(blankFlag, extraItem, false), rows, {}, false);
}

void FillKeyedCombo(QComboBox* box, const QString& table, const QString& textColumn,
                    const QString& keyColumn, const QString& order, const QString& firstItem) {
    FillKeyedComboWhere(box, table, textColumn, keyColumn, order, QString(), firstItem);
}

void FillKeyedComboWhere(QComboBox* box, const QString& table, const QString& textColumn,
                         const QString& keyColumn, const QString& order, const QString& where,
                         const QString& firstItem, const Params& params) {
    const auto rows = readMain(selectStatement(table, where, order), params, textColumn, keyColumn);
    std::vector<Item> first;
    if (!firstItem.isEmpty()) first.push_back({firstItem, kExtraItemKey});
    fill(box, first, rows, {}, true);
}

void FillKeyedComboWhereLast(QComboBox* box, const QString& table, const QString& textColumn,
                             const QString& keyColumn, const QString& order, const QString& where,
                             const QString& lastItem, const Params& params) {
    const auto rows = readMain(selectStatement(table, where, order), params, textColumn, keyColumn);
    std::vector<Item> last;
    // A blank where drops lastItem even if one was passed, so the unfiltered list ends with its
    // last row.
    if (!where.trimmed().isEmpty() && !lastItem.isEmpty())
        last.push_back({lastItem, kExtraItemKey});
    fill(box, {}, rows, last, true);
}

void FillKeyedComboItems(QComboBox* box, const QString& table, const QString& textColumn,
                         const QString& keyColumn, const QString& order) {
    FillKeyedComboWhere(box, table, textColumn, keyColumn, order, QString(), QString());
}

void FillZtKeyedCombo(QComboBox* box, const QString& table, const QString& textColumn,
                      const QString& keyColumn, const QString& order) {
    if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
    const QSqlDatabase zt = F_DataModule->ADOConnZT();
    // Checked before the scratch query of this connection is used, so that a closed account-set
    // list is reported by name.
    if (!zt.isValid() || !zt.isOpen())
        throw DbError(QStringLiteral("数据库连接未打开：") + kADOConnZT);
    const auto rows = readRows(F_DataModule->QueryTmpZT(), selectStatement(table, QString(), order),
                               {}, textColumn, keyColumn);
    fill(box, {}, rows, {}, true);
}

QString GetComboKey(const QComboBox* box, int index) {
    return keyAt(box, index);
}

QString GetCxComboKey(const QComboBox* box, int index) {
    return keyAt(box, index);
}

QString CurrentComboKey(const QComboBox* box) {
    // No selection is a normal state here and gives an empty key, whereas GetComboKey throws for
    // -1. The box must not be null.
    const int index = box->currentIndex();
    return index < 0 ? QString() : keyAt(box, index);
}

void SelectComboText(QComboBox* box, const QString& text) {
    if (!box) return;
    // An empty text deselects, even if the list has a blank item; findText gives -1 for no match,
    // which deselects too. Signals are not blocked here, so a changed index reaches the handlers.
    box->setCurrentIndex(
        text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SelectComboKey(QComboBox* box, const QString& key) {
    if (!box) return;
    box->setCurrentIndex(key.isEmpty() ? -1 : box->findData(key));
}

void SelectComboKeyOrFirst(QComboBox* box, const QString& key) {
    if (!box) return;
    const int index = key.isEmpty() ? -1 : box->findData(key);
    // With 3 items an unknown or empty key selects index 0; in an empty box the index is -1.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

}  // namespace jxc
