#pragma once
// What the bill queries share without widgets: the conditions a query runs with (a key,
// a period and the filters of a detailed search), the key as a bound "contains" pattern,
// the filters as bound conditions, and a posted bill's header read for its print. Every
// statement that matches the key reads, for a partner taken into the key box (keyCode),
// that partner's rows alone instead.

#include <QString>
#include <QStringList>

#include "bill_posting_logic.h"
#include "bill_search_logic.h"
#include "datamodule.h"

namespace jxc {

// What a bill query is asked: the key (a part of a bill number, of a partner's name or
// short code), the period (both ends included, "yyyy-MM-dd") and the two filters of a
// detailed search, empty when not set.
struct BillQuery {
    QString key;  // as typed: trimmed and cleaned (SanitizeSqlText) where matched
    // The code of the partner taken into the key box from a list (or handed over with the
    // opening) while the box shows its name: the bills of that partner alone, not a
    // "contains" match of the name. Empty for a typed key.
    QString keyCode;
    QString date1, date2;
    QString ckSn;          // warehouse key
    QString operatorName;  // a_name of the bill
};

// The key as the queries match it: trimmed, cleaned (SanitizeSqlText), as a literal
// "contains" pattern.
QString QueryKeyPattern(const BillQuery& query);
// The key's condition: with a partner taken (keyCode), codeColumn equal to its code;
// otherwise one of likeColumns containing the key (QueryKeyPattern). Values appended to
// params.
QString QueryKeyCondition(const BillQuery& query, const QString& codeColumn,
                          const QStringList& likeColumns, Params* params);
// The detail-search filters on the columns of `alias` ("d." or ""), their values
// appended to params.
QString QueryFilters(const BillQuery& query, const QString& alias, Params* params);
// The posted bill read by sql (one parameter, the number) whose columns are number,
// partner code and name, warehouse code and name, date, handler code and name, note,
// due and paid. Empty (no number) when there is none.
BillHeader ReadPostedHeader(const QString& sql, const QString& billNo);

// The query of a confirmed search: its period, its partner text (trimmed) as key with the
// partner taken in the dialog as keyCode, and its filters (none for all warehouses or all
// operators).
BillQuery ApplySearchChoice(const BillSearchChoice& choice);

}  // namespace jxc
