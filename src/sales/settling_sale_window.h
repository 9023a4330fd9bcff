#pragma once
// What the exchange and the transfer sale windows share: each posts every saved bill as a
// sale. Before the save question it asks how a difference between receivable and
// received is settled (the sales difference dialog), and the posting takes that choice
// and the dialog's reminder date only when there is a difference.

#include "bill_window.h"
#include "spxs_logic.h"

namespace jxc {

class SettlingSaleWindow : public BillWindow {
    Q_OBJECT
public:
    // The sale as the window shows it (no settlement choice).
    SalesBill sale() const;
    // The sale as the posting takes it: with the choice of the difference dialog and its
    // reminder date when the received amount differs from the receivable.
    SalesBill settledSale() const;
    // The reminder date chosen in the difference dialog at the last save.
    QString reminderDate() const { return reminderDate_; }

protected:
    // discountWho: whom the discount of the dialog's second choice favours.
    SettlingSaleWindow(BillWindowConfig config, const QString& discountWho, QWidget* parent);
    // The difference dialog when the received amount differs from the receivable; a
    // cancelled dialog does not stop the save, which goes on without a choice.
    void askSettlement(double amount, double settled) override;

private:
    QString discountWho_;
    QString reminderDate_;
};

// The save question of the windows that post every saved sale.
QString PostedSaleQuestion();

}  // namespace jxc
