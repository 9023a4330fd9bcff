/*
 * Carries the settlement choice from the question before a save to its posting: askSettlement runs
 * first, settledSale reads the result.
 */
#include "settling_sale_window.h"

#include "datamodule.h"
#include "globals.h"
#include "spxs_save.h"

namespace jxc {

SettlingSaleWindow::SettlingSaleWindow(BillWindowConfig config, const QString& discountWho,
                                       QWidget* parent)
    : BillWindow(std::move(config), parent), discountWho_(discountWho) {}

SalesBill SettlingSaleWindow::sale() const {
    return kSaleMembers.bill(PostingHeader(entry()));
}

SalesBill SettlingSaleWindow::settledSale() const {
    SalesBill bill = sale();
    // Both sides are rounded, so 0.1 + 0.2 against 0.3 counts as no difference.
    if (RoundMoney(bill.receivable) != RoundMoney(bill.received)) {
        bill.choice = dialogResult;
        bill.reminderDate = reminderDate_;
    }
    return bill;
}

void SettlingSaleWindow::askSettlement(double amount, double settled) {
    // Cleared even when no dialog follows, so an earlier save's choice cannot reach this one.
    dialogResult.clear();
    reminderDate_.clear();
    const double d = RoundMoney(amount - settled);
    if (d != 0) AskSalesDifference(d, &reminderDate_, discountWho_);
}

QString PostedSaleQuestion() {
    return QStringLiteral(
        "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");
}

}  // namespace jxc
