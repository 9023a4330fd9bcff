#pragma once
// Deleting a posted document of a partner with a logged reason: a bill of one of the
// side's kinds (a sale, exchange sales included, or a customer return) or a collection.
// The deletion reverses what the document posted and removes its rows, in one
// transaction with its log line.

#include <QString>

#include "account_side_logic.h"

namespace jxc {

// The delete dialog's title and note for the document's kind (empty for an unknown one).
struct DeletionTexts {
    QString title;
    QString hint;
};
DeletionTexts DeletionTextsOf(const AccountSide& side, const QString& number);

// Why the document cannot be deleted here, empty when it can: gone already
// ("该单据已经被删除！"), a bill that another window deletes (transfer sales name their
// window), a sale of lent goods whose lend row is gone, a bill that a collection names (by
// its own row or by an allocation: the side's collected refusal), an unknown kind.
QString DeletionRefusal(const AccountSide& side, const QString& number);

// Deletes the document: "删除原因不能为空！" for a blank reason, else the refusal above,
// each as DbError with nothing written. Read and written inside one transaction:
// - the log line "<verb><number>,删除原因为：<reason>";
// - every money-journal row of the number taken off its account and deleted;
// - a bill: stock, quantity sold and counters given back for each goods line (the
//   discount item "00000000" skipped; a sale of lent goods gives back no stock, only
//   the quantity sold, and reopens its lend row, its give-back row deleted), reversing
//   movement-journal rows dated today by the operator, the partner's balance by the bill's open
//   amount and by each prepayment row of the bill (all deleted), the day's and month's figures at
//   the cost the posting booked, what else goes with the bill (a counter sale's counter header and
//   lines, its member's points lowered by those it earned), then header, lines and movement rows
//   deleted, and its approval rows when it came through approval (DeleteApprovalRows);
// - a collection or payment: everything its posting took given back, as ReverseCollection
//   (collection_deletion_logic.h) tells: balance, bills (received, due, discount), the
//   write-off's figures, allocations, and the prepayment-use row written with it; a
//   prepayment-use row alone reopens its bill by the amount used and leaves the balance; an
//   opening row gives its amount back to the balance.
void DeleteDocument(const AccountSide& side, const QString& number, const QString& reason);

}  // namespace jxc
