#pragma once
// What both account windows do to delete a document: the side's delete dialog "删除原因"
// shown for a document of the list, or for the collection or payment on the current row of
// a bill's money pane.

#include <QDialog>
#include <QLabel>
#include <QString>

#include "collection_deletion_logic.h"
#include "datagrid.h"
#include "deletion_logic.h"
#include "modal.h"
#include "posting.h"
#include "prompt.h"

namespace jxc {

// The side's delete dialog (created on first use) for the document n of the partner name,
// with the amounts shown; refused (the message shown) or cancelled: false.
template <class Dialog>
bool AskDeletion(Dialog*& dialog, const AccountSide& side, QWidget* parent, const QString& n,
                 const QString& name, double due, double paid) {
    if (const QString r = DeletionRefusal(side, n); !r.isEmpty()) {
        Prompt::Info(r, parent);
        return false;
    }
    if (!dialog) dialog = new Dialog();
    const DeletionTexts texts = DeletionTextsOf(side, n);
    dialog->lTitle->setText(texts.title);
    dialog->lsm->setText(texts.hint);
    dialog->ldjh->setText(n);
    dialog->lghs->setText(name);
    dialog->lyfje->setText(MoneyText(due));
    dialog->lsfje->setText(MoneyText(paid));
    return ShowModal(dialog) == QDialog::Accepted;
}

// AskDeletion for the pay row on the money pane's current row, the partner's name in the
// pane's nameField; the bill's own money taken at its posting is no pay row: ownMoney is
// shown instead.
template <class Dialog>
bool AskPaneDeletion(Dialog*& dialog, const AccountSide& side, QWidget* parent,
                     const DataGrid* money, const QString& nameField, const QString& ownMoney) {
    const int row = money->currentRow();
    if (row < 0) return false;
    const QString n = money->value(row, QStringLiteral("djh")).toString();
    if (!n.startsWith(side.payPrefix)) {
        Prompt::Info(ownMoney, parent);
        return false;
    }
    const PayRowAmounts shown = PayRowAmountsOf(side, n);
    return AskDeletion(dialog, side, parent, n, money->value(row, nameField).toString(), shown.due,
                       shown.paid);
}

}  // namespace jxc
