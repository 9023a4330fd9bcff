#pragma once
// Exchange sales without widgets: an exchange is one "XS" sale whose goods given out are
// ordinary sales lines and whose goods taken back are lines of negative quantity and
// amount, so that its receivable is the net amount (it may be negative: money paid
// back). It posts as a sale with the differences of its kind; it is never kept pending.

#include <QString>

#include "bill_kind_logic.h"
#include "spxs_logic.h"

namespace jxc {

// The exchange's kind: the sale's tables, numbers, partner and counters, with the money
// journal kind "销售换货" and the name "换货销售单" in the log.
const BillKindSpec& ExchangeBillKind();

// The header note of an exchange starts with this text, the journal keeps the note as
// typed.
inline const QString kExchangeNotePrefix = QStringLiteral("商品换货：");

// Whether the posted sale is an exchange: told by its money-journal row of the exchange's
// kind ("销售换货"), which every exchange writes, not by the note's text.
bool IsExchangeSale(const QString& billNo);

// Why the exchange cannot be posted, empty when it can: the sale's check (SalePostRefusal).
QString ExchangePostRefusal(const SalesBill& bill);

// Posts the exchange as the sale posting does (PostSaleAs) with journal kind "销售换货",
// the header note "商品换货：" + note and the log "增加换货销售单<no>，共n种商品" (n
// counts the lines given out and taken back). The lines taken back, negative, lower the
// figures, bring the goods back into the warehouse's stock and lower its quantity sold;
// they write no movement-journal row. The header's transfer mark ls_dhbz stays NULL. One
// transaction; refused with DbError, nothing written.
void PostExchange(const SalesBill& bill);

// The exchange's print lines: the bill's lines with their goods' columns, sj = ls_dj x
// ls_dzl and lstype "出库商品" (quantity above 0) or "入库商品" (the goods taken back),
// grouped by lstype, in line order within a group. One parameter: the bill number.
QString ExchangePrintLinesSql();

}  // namespace jxc
