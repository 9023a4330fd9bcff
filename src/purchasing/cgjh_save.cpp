/*
 * Asks how a purchase bill is to be saved and, when less is paid than payable, how the difference
 * is settled. The save dialog and AskPurchaseDifference share one difference dialog and the global
 * dialogResult, in which an empty text stands for a cancelled choice. Captions must be set by
 * setDifference before that dialog is shown.
 */
#include "cgjh_save.h"

#include <QRadioButton>

#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "money_display.h"

namespace jxc {

TF_Cgjh_Save* F_Cgjh_Save = nullptr;
TF_Cgjh_Save_Cecl* F_Cgjh_Save_Cecl = nullptr;

namespace {

const QString kApprovedQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！"
    "\r\n\r\n或者在系统设置中启用单据审核功能！");
const QString kPendingQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采"
    "\r\n\r\n购单(订单)”面板中，进行修改及审核操作！");

}  // namespace

// --- difference dialog ------------------------------------------------------------

TF_Cgjh_Save_Cecl::TF_Cgjh_Save_Cecl(QWidget* parent)
    : BillDifferenceDialog(
          QStringLiteral("F_Cgjh_Save_Cecl"), QStringLiteral("采购进货的实付金额小于应付金额，"),
          QStringLiteral("从我方的预付款中扣除元"), QStringLiteral("该单据对我方优惠元"),
          QStringLiteral("该单据我方欠款元"), parent) {
    addButtons();
}

// The captions are rebuilt whole, so amounts from an earlier bill do not remain. Checking arrears
// also replaces the choice made last time.
void TF_Cgjh_Save_Cecl::setDifference(const QString& differenceText) {
    rYfk->setText(QStringLiteral("从我方的预付款中扣除") + differenceText + QStringLiteral("元"));
    rYh->setText(QStringLiteral("该单据对我方优惠") + differenceText + QStringLiteral("元"));
    rQk->setText(QStringLiteral("该单据我方欠款") + differenceText + QStringLiteral("元"));
    rQk->setChecked(true);
}

TF_Cgjh_Save_Cecl* EnsureCgjhSaveCecl() {
    if (!F_Cgjh_Save_Cecl) F_Cgjh_Save_Cecl = new TF_Cgjh_Save_Cecl();
    return F_Cgjh_Save_Cecl;
}

QString AskPurchaseDifference(double difference) {
    TF_Cgjh_Save_Cecl* dialog = EnsureCgjhSaveCecl();
    dialog->setDifference(MoneyDisplay(difference));
    // Cleared before showing, so that an old answer cannot be returned, and cleared again unless
    // the dialog was accepted.
    dialogResult.clear();
    if (ShowModal(dialog) != QDialog::Accepted) dialogResult.clear();
    return dialogResult;
}

// --- save dialog ------------------------------------------------------------------

// The purchase save dialog offers the state chosen last time again.
TF_Cgjh_Save::TF_Cgjh_Save(QWidget* parent)
    : BillSaveDialog(QStringLiteral("F_Cgjh_Save"), kApprovedQuestion, kPendingQuestion, parent,
                     Opening::LastChoice) {}

// Reading the difference has a side effect: it creates the difference dialog if needed and resets
// its choice to arrears.
QString TF_Cgjh_Save::getChae() {
    const QString text = MoneyDisplay(amount - settled);
    EnsureCgjhSaveCecl()->setDifference(text);
    return text;
}

void TF_Cgjh_Save::askDifference(bool) {
    // With 100 payable and 80 paid the difference is 20 and the dialog opens. With 100 or 120 paid
    // it is 0 or -20: no dialog opens and dialogResult is left as it was.
    getChae();
    // The stored amounts decide, not the difference as shown.
    if (RoundMoney(amount - settled) > 0 && ShowModal(EnsureCgjhSaveCecl()) != QDialog::Accepted)
        dialogResult.clear();
}

TF_Cgjh_Save* EnsureCgjhSave() {
    if (!F_Cgjh_Save) F_Cgjh_Save = new TF_Cgjh_Save();
    return F_Cgjh_Save;
}

}  // namespace jxc
