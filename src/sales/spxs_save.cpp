/*
 * Decides how the gap between receivable and received amount of a sale is settled. The difference
 * dialog is prepared by the sign of the gap, activated, shown modally and then put back to its
 * full layout, because one instance is reused for later sales. The choice travels in the global
 * dialogResult, which is emptied on cancel. AskSalesDifference serves callers directly, while the
 * save dialog takes the same steps in askDifference.
 */
#include "spxs_save.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "money_display.h"

namespace jxc {

TF_Spxs_Save* F_Spxs_Save = nullptr;
TF_Spxs_Save_Cecl* F_Spxs_Save_Cecl = nullptr;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

const QString kApprovedQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");
const QString kPendingQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销"
    "\r\n\r\n售单”面板中，进行修改及审核操作！");
// The difference dialog's situation: less received than receivable, or more.
const QString kShortSituation = QStringLiteral("销售单据的实收金额小于应收金额，");
const QString kOverSituation = QStringLiteral("销售单据的实收金额大于应收金额，");

}  // namespace

// --- difference dialog ------------------------------------------------------------

TF_Spxs_Save_Cecl::TF_Spxs_Save_Cecl(QWidget* parent)
    : BillDifferenceDialog(QStringLiteral("F_Spxs_Save_Cecl"), kShortSituation,
                           QStringLiteral("从客户预付款中扣除"), QStringLiteral("该单据对我方优惠"),
                           QStringLiteral("该单据我方欠款"), parent) {
    auto* dateRow = new QHBoxLayout;
    lblDate = new QLabel(QStringLiteral("还款提醒时间："));
    lblDate->setObjectName(QStringLiteral("lblDate"));
    dateHk = new QDateEdit(QDate::currentDate());
    dateHk->setObjectName(QStringLiteral("dateHk"));
    dateHk->setDisplayFormat(kDateFormat);
    dateHk->setCalendarPopup(true);
    dateRow->addWidget(lblDate);
    dateRow->addWidget(dateHk);
    dateRow->addStretch();
    options()->addLayout(dateRow);
    addButtons();

    // toggled fires both for the button that gains the check and the one that loses it, so the
    // date box follows the choice whichever button was clicked.
    for (QRadioButton* r : {rYfk, rYh, rQk})
        connect(r, &QRadioButton::toggled, this, &TF_Spxs_Save_Cecl::updateDateBox);
}

void TF_Spxs_Save_Cecl::prepare(double d, const QString& discountWho) {
    const QString yuan = QStringLiteral("元");
    // Receivable 100 and received 80 give d = 20, and all three choices name 20. Received 120
    // gives d = -20, and the two remaining choices name 20. With d = 0 captions and visibility
    // stay as they are.
    if (d > 0) {
        const QString text = MoneyDisplay(d);
        setSituation(kShortSituation);
        rYfk->setText(QStringLiteral("从客户预付款中扣除") + text + yuan);
        rYh->setText(QStringLiteral("该单据") + discountWho + QStringLiteral("优惠") + text + yuan);
        rQk->setText(QStringLiteral("该单据客户欠款") + text + yuan);
        rYfk->setVisible(true);
        lblDate->setVisible(true);
        dateHk->setVisible(true);
    } else if (d < 0) {
        const QString text = MoneyDisplay(-d);
        setSituation(kOverSituation);
        rYh->setText(QStringLiteral("该单据客户预存") + text + yuan);
        rQk->setText(QStringLiteral("该单据我方得利") + text + yuan);
        rYfk->setVisible(false);
        lblDate->setVisible(false);
        dateHk->setVisible(false);
    }
    rQk->setChecked(true);
}

void TF_Spxs_Save_Cecl::restoreLayout() {
    rYfk->setVisible(true);
    lblDate->setVisible(true);
    dateHk->setVisible(true);
}

QString TF_Spxs_Save_Cecl::dateText() const {
    return dateHk->date().toString(kDateFormat);
}

void TF_Spxs_Save_Cecl::Activate() {
    dialogResult.clear();
    dateHk->setDate(QDate::currentDate());
    dateHk->setEnabled(true);
    // Needed although the buttons are connected: when the third choice was already checked,
    // prepare() changes nothing and no toggled signal arrives.
    updateDateBox();
}

void TF_Spxs_Save_Cecl::updateDateBox() {
    // The reminder date applies to arrears only.
    dateHk->setEnabled(rQk->isChecked());
}

bool TF_Spxs_Save_Cecl::prepaymentOffered() const {
    // isHidden tells whether the choice itself was hidden, so the answer holds even while the
    // dialog is off screen, when isVisible would be false.
    return !rYfk->isHidden();
}

TF_Spxs_Save_Cecl* EnsureSpxsSaveCecl() {
    if (!F_Spxs_Save_Cecl) F_Spxs_Save_Cecl = new TF_Spxs_Save_Cecl();
    return F_Spxs_Save_Cecl;
}

QString AskSalesDifference(double d, QString* reminderDate, const QString& discountWho) {
    TF_Spxs_Save_Cecl* dialog = EnsureSpxsSaveCecl();
    dialogResult.clear();
    // Rounded before the test, so that a tiny remainder of a floating-point subtraction does not
    // open the dialog.
    d = RoundMoney(d);
    if (d == 0) return {};
    dialog->prepare(d, discountWho);
    // The set-up of a showing (today's date, no choice) also runs when a test handler
    // stands in for exec().
    dialog->runActivate();
    if (ShowModal(dialog) != QDialog::Accepted) dialogResult.clear();
    // Done only after the modal showing has ended, because prepaymentOffered depends on the first
    // choice still being hidden for an overpayment.
    dialog->restoreLayout();
    if (reminderDate) *reminderDate = dialog->dateText();
    return dialogResult;
}

// --- save dialog ------------------------------------------------------------------

TF_Spxs_Save::TF_Spxs_Save(QWidget* parent)
    : BillSaveDialog(QStringLiteral("F_Spxs_Save"), kApprovedQuestion, kPendingQuestion, parent) {}

// Captions are prepared for any difference, but the dialog is shown only for an approved save. A
// pending save goes on without a settlement question.
void TF_Spxs_Save::askDifference(bool approved) {
    TF_Spxs_Save_Cecl* cecl = EnsureSpxsSaveCecl();
    const double d = RoundMoney(amount - settled);
    if (d != 0) cecl->prepare(d);
    // A cancelled difference dialog does not stop the save: it goes on without a
    // settlement choice.
    if (approved && d != 0) {
        cecl->runActivate();
        if (ShowModal(cecl) != QDialog::Accepted) dialogResult.clear();
        cecl->restoreLayout();
    }
    collectionReminderDate = cecl->dateText();
}

TF_Spxs_Save* EnsureSpxsSave() {
    if (!F_Spxs_Save) F_Spxs_Save = new TF_Spxs_Save();
    return F_Spxs_Save;
}

}  // namespace jxc
