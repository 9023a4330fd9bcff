/*
 * Two modal questions asked while a bill is saved, each leaving its answer in a member that the
 * caller reads once the dialog has closed. The save dialog runs from ask() through Activate() to a
 * button, and its OK asks for the difference before it asks for confirmation. Both override
 * done(), which every way of closing passes through, so that a cancelled dialog cannot leave an
 * earlier answer standing.
 */
#include "bill_save_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bill_logic.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

namespace {

// The button is made without a parent; it gets one when its layout becomes part of the dialog's
// layout.
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}

// Radio buttons exclude each other only among siblings. The layouts passed here are already
// installed on a group box, so each button becomes a child of that box at once and the choices
// form one set.
QRadioButton* radio(QBoxLayout* lay, const char* name, const QString& text) {
    auto* r = new QRadioButton(text);
    r->setObjectName(QLatin1String(name));
    lay->addWidget(r);
    return r;
}

}  // namespace

// --- difference dialog ------------------------------------------------------------

BillDifferenceDialog::BillDifferenceDialog(const QString& objectName, const QString& situation,
                                           const QString& yfkText, const QString& yhText,
                                           const QString& qkText, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("差额处理"));
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    // The group stays outside the dialog's layout until addButtons() places it, which lets a
    // derived dialog add rows to options() first.
    group_ = group;
    options_ = new QVBoxLayout(group);
    situation_ = new QLabel(situation);
    situation_->setObjectName(QStringLiteral("lblSituation"));
    options_->addWidget(situation_);
    options_->addWidget(new QLabel(QStringLiteral("请在下面选项中对差额的处理做出选择：")));
    rYfk = radio(options_, "rYfk", yfkText);
    rYh = radio(options_, "rYh", yhText);
    rQk = radio(options_, "rQk", qkText);
    rQk->setChecked(true);
}

void BillDifferenceDialog::setSituation(const QString& text) {
    situation_->setText(text);
}

void BillDifferenceDialog::addButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    // The dialog opens with the focus on the choice: Enter confirms it, as F5 does.
    setEnterButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group_);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &BillDifferenceDialog::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &BillDifferenceDialog::btnCancelClick);
}

void BillDifferenceDialog::showEvent(QShowEvent* event) {
    BaseWindow::showEvent(event);
    // At most one choice is checked. If a derived dialog has hidden it, no focus is set here.
    for (QRadioButton* r : {rYfk, rYh, rQk})
        if (r->isChecked() && !r->isHidden()) r->setFocus();
}

// The result is set before accept(), since done() runs inside it. Arrears is also the fallback:
// with rYfk checked but prepaymentOffered() false, the first test fails, rYh is not checked, and
// the result is kSettleOwing.
void BillDifferenceDialog::btnOKClick() {
    if (rYfk->isChecked() && prepaymentOffered())
        dialogResult = kSettleFromPrepayment;
    else if (rYh->isChecked())
        dialogResult = kSettleDiscount;
    else
        dialogResult = kSettleOwing;
    accept();
}

void BillDifferenceDialog::btnCancelClick() {
    reject();
}

void BillDifferenceDialog::done(int r) {
    // Esc and the window's close button cancel as "取消(Esc)" does.
    if (r != QDialog::Accepted) dialogResult.clear();
    BaseWindow::done(r);
}

// --- save dialog ------------------------------------------------------------------

BillSaveDialog::BillSaveDialog(const QString& objectName, const QString& approvedQuestion,
                               const QString& pendingQuestion, QWidget* parent, Opening opening)
    : BaseWindow(parent),
      approvedQuestion_(approvedQuestion),
      pendingQuestion_(pendingQuestion),
      opening_(opening) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("保存提示"));
    auto* note = new QVBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("说明：")));
    note->addWidget(new QLabel(QStringLiteral("1.已审核状态单据保存后，不允许再修改")));
    note->addWidget(new QLabel(QStringLiteral("2.未审核状态的单据不影响库存量和账务，允许修改。")));
    auto* group = new QGroupBox(QStringLiteral("设置单据状态"));
    auto* g = new QHBoxLayout(group);
    rChk = radio(g, "rChk", QStringLiteral("已审核状态"));
    rNoChk = radio(g, "rNoChk", QStringLiteral("未审核状态"));
    rChk->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    // The dialog opens with the focus on the state chosen: Enter confirms it, as F5 does.
    setEnterButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(note);
    lay->addWidget(group);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &BillSaveDialog::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &BillSaveDialog::btnCancelClick);
}

// Stores both amounts before showing, because askDifference() takes no amounts and reads them from
// the members: ask(100, 80) leaves amount 100 and settled 80. The answer is saveChoice, not the
// modal result, and it starts at 2 so that closing without a choice counts as not confirmed.
int BillSaveDialog::ask(double billAmount, double settledAmount) {
    amount = billAmount;
    settled = settledAmount;
    saveChoice = 2;
    ShowModal(this);
    return saveChoice;
}

void BillSaveDialog::btnOKClick() {
    saveChoice = 2;
    // Only a choice made in this save counts for the posting.
    dialogResult.clear();
    const bool approved = rChk->isChecked();
    // Asked before the confirmation; its answer stays in dialogResult even when the question that
    // follows is declined.
    askDifference(approved);
    if (Prompt::Ask(approved ? approvedQuestion_ : pendingQuestion_, this))
        saveChoice = approved ? 1 : 0;
    // Must precede accept(), which calls done(): unset, it would turn a choice of 1 or 0 back into
    // 2. A declined question also gets here and closes the dialog, with saveChoice still 2.
    confirmed_ = true;
    accept();
}

// Resets what the last use left behind. With LastChoice the radio buttons are not touched, so the
// previous state shows; the first time that is the approved one checked in the constructor.
void BillSaveDialog::Activate() {
    confirmed_ = false;
    saveChoice = 2;
    if (opening_ == Opening::Approved) rChk->setChecked(true);
    // On the checked state the arrow keys move the choice.
    (rChk->isChecked() ? rChk : rNoChk)->setFocus();
}

void BillSaveDialog::btnCancelClick() {
    reject();
}

void BillSaveDialog::done(int r) {
    // Esc, "取消(Esc)" and the close button leave the bill unsaved.
    if (!confirmed_) saveChoice = 2;
    // Cleared for the next showing of the same dialog, so that one confirmation covers one closing
    // only.
    confirmed_ = false;
    BaseWindow::done(r);
}

}  // namespace jxc
