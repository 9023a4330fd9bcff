/*
 * Lets the operator confirm the approval of a pending bill. The constructor lays out the fields
 * once; Activate fills them for the bill that the configuration names, and the OK button runs
 * saveCheckedValueTab2, which checks the amounts, has any difference settled and approves. What
 * differs between bill kinds, including settling and approving, comes in through config_. billNo_
 * links the two steps, so Activate must run before saving.
 */
#include "check_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "amount_box.h"
#include "bill_window_logic.h"
#include "datamodule.h"
#include "money_display.h"
#include "partner_kind.h"
#include "prompt.h"

namespace jxc {

PendingCheckDialog::PendingCheckDialog(PendingCheckConfig config, QWidget* parent)
    : BaseWindow(parent), config_(std::move(config)) {
    // Read from config_, since the config parameter has already been moved from.
    const PendingBillKind& kind = *config_.kind;
    const QString colon = QStringLiteral("：");
    setObjectName(config_.objectName);
    setWindowTitle(QStringLiteral("单据审核确认"));

    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    sn_ = CheckValueLabel(QStringLiteral("lsn"), group);
    date_ = CheckValueLabel(QStringLiteral("lrq"), group);
    partner_ = CheckValueLabel(QStringLiteral("l") + kind.partner->prefix, group);
    // A long name wraps instead of running out of the dialog.
    partner_->setWordWrap(true);
    warehouse_ = CheckValueLabel(QStringLiteral("lck"), group);
    handler_ = CheckValueLabel(QStringLiteral("luser"), group);
    operator_ = CheckValueLabel(QStringLiteral("lczy"), group);
    due_ = CheckValueLabel(QStringLiteral("l") + kind.dueVar, group);
    sn2_ = CheckValueLabel(QStringLiteral("lsn2"), group);
    settled_ = new AmountBox(group);
    settled_->setObjectName(QStringLiteral("t") + kind.settledVar);
    note_ = new QLineEdit(group);
    note_->setObjectName(QStringLiteral("tnote"));

    // Two to a row: with partnerFirst the number and the partner head the two columns.
    const std::pair<QString, QLabel*> date{QStringLiteral("开单日期："), date_};
    const std::pair<QString, QLabel*> partner{config_.partnerCaption, partner_};
    LayoutCheckGroup(group,
                     {
                         {QStringLiteral("单据编号："), sn_},
                         config_.partnerFirst ? partner : date,
                         config_.partnerFirst ? date : partner,
                         {QStringLiteral("仓库名称："), warehouse_},
                         {QStringLiteral("经  办  人："), handler_},
                         {QStringLiteral("操  作  员："), operator_},
                         {kind.dueCaption + colon, due_},
                         {QStringLiteral("原始单号："), sn2_},
                     },
                     kind.settledCaption + colon, settled_, note_);

    QPushButton* ok = FinishCheckDialog(this, group, config_.cancelFirst);
    // OK does not close the dialog by itself; the slot decides between accepting, rejecting and
    // staying open.
    connect(ok, &QPushButton::clicked, this, &PendingCheckDialog::saveCheckedValueTab2);
}

void PendingCheckDialog::Activate() {
    // Kept for the approval, which thus concerns the bill shown here. Without a callback or a
    // selection it is empty, and saving then refuses.
    billNo_ = config_.pendingBillNo ? config_.pendingBillNo() : QString();
    // Cleared before the early returns below, so that no data of the previous bill remains.
    for (QLabel* l : {sn_, date_, partner_, warehouse_, handler_, operator_, due_, sn2_})
        l->clear();
    settled_->setValue(0);
    note_->clear();
    if (billNo_.isEmpty()) return;

    const std::optional<PendingBillHeader> h = ReadPendingBillHeader(*config_.kind, billNo_, true);
    // No longer pending: the fields stay empty and the approval refuses it.
    if (!h) return;
    sn_->setText(h->billNo);
    date_->setText(h->date);
    partner_->setText(h->partnerName);
    warehouse_->setText(h->warehouse);
    handler_->setText(h->handler);
    operator_->setText(h->operatorName);
    due_->setText(MoneyDisplayYuan(h->due));
    sn2_->setText(h->paperNo);
    settled_->setValue(h->settled);
    note_->setText(h->note);
    // The dialog grows with a long partner name.
    adjustSize();
    // With the amount selected, typing replaces it at once.
    settled_->setFocus();
    settled_->selectAll();
}

void PendingCheckDialog::saveCheckedValueTab2() {
    if (billNo_.isEmpty()) {
        Prompt::Info(QStringLiteral("没有选择待审核的单据！"), this);
        return;
    }
    const QString refusal = QStringLiteral("该单据已不是“未审核”状态，不能审核！");
    try {
        // The due amount as stored now is the one the approval posts; a bill approved or
        // deleted meanwhile is refused before any difference is asked.
        const std::optional<double> due = PendingDueAmount(*config_.kind, billNo_);
        if (!due) {
            Prompt::Info(refusal, this);
            reject();
            return;
        }
        // Due and settled by the rule for numbers before any difference is asked.
        const PendingBillKind& kind = *config_.kind;
        double typed = 0;
        // An empty why means the number is accepted. The settled amount is read only when the due
        // one passes, so one message appears at a time and the dialog stays open for a correction.
        QString why = CheckNumber(*due, AmountBoxField(kind.dueCaption));
        if (why.isEmpty()) why = settled_->readAmount(AmountBoxField(kind.settledCaption), &typed);
        if (!why.isEmpty()) {
            Prompt::Info(why, this);
            return;
        }
        const double settled = RoundMoney(settled_->value());
        QString choice, reminderDate;
        // Due 100 with 80 settled passes 20 on, and 120 settled passes -20. The difference is
        // rounded again because subtracting doubles can leave a tiny remainder. The answers in
        // choice and reminderDate go on to approve.
        if (!config_.settle(RoundMoney(*due - settled), &choice, &reminderDate))
            return;  // cancelled: nothing is written
        // The bill may have changed while the difference was being asked about, so approve can
        // still refuse it after the check above.
        if (!config_.approve(billNo_, settled, note_->text(), choice, reminderDate)) {
            Prompt::Info(refusal, this);
            reject();
            return;
        }
    } catch (const DbError& e) {
        // After a database error the dialog stays open with the entries kept.
        Prompt::Error(e.message(), this);
        return;
    }
    // Closes the dialog first, so the optional approved callback runs when it is already gone from
    // the screen.
    accept();
    if (config_.approved) config_.approved();
}

}  // namespace jxc
