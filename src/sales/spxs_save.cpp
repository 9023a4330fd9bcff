#include "spxs_save.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cgjh_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Spxs_Save* F_Spxs_Save = nullptr;
TF_Spxs_Save_Cecl* F_Spxs_Save_Cecl = nullptr;

namespace {

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}

QRadioButton* radio(QBoxLayout* lay, const char* name, const QString& text) {
    auto* r = new QRadioButton(text);
    r->setObjectName(QLatin1String(name));
    lay->addWidget(r);
    return r;
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

const QString kApprovedQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");
const QString kPendingQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销"
    "\r\n\r\n售单”面板中，进行修改及审核操作！");

}  // namespace

// --- difference dialog ------------------------------------------------------------

TF_Spxs_Save_Cecl::TF_Spxs_Save_Cecl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs_Save_Cecl"));
    setWindowTitle(QStringLiteral("差额处理"));
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    auto* g = new QVBoxLayout(group);
    g->addWidget(new QLabel(QStringLiteral("采购进货的实付金额小于应付金额，")));
    g->addWidget(new QLabel(QStringLiteral("请在下面选项中对差额的处理做出选择：")));
    rYfk = radio(g, "rYfk", QStringLiteral("从客户预付款中扣除"));
    rYh = radio(g, "rYh", QStringLiteral("该单据对我方优惠"));
    rQk = radio(g, "rQk", QStringLiteral("该单据我方欠款"));
    rQk->setChecked(true);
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
    g->addLayout(dateRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_Spxs_Save_Cecl::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TF_Spxs_Save_Cecl::btnCancelClick);
    for (QRadioButton* r : {rYfk, rYh, rQk})
        connect(r, &QRadioButton::toggled, this, &TF_Spxs_Save_Cecl::updateDateBox);
}

void TF_Spxs_Save_Cecl::prepare(double d, const QString& discountWho) {
    const QString yuan = QStringLiteral("元");
    if (d > 0) {
        const QString text = DecimalText(RoundMoney(d));
        rYfk->setText(QStringLiteral("从客户预付款中扣除") + text + yuan);
        rYh->setText(QStringLiteral("该单据") + discountWho + QStringLiteral("优惠") + text + yuan);
        rQk->setText(QStringLiteral("该单据客户欠款") + text + yuan);
        rYfk->setVisible(true);
        lblDate->setVisible(true);
        dateHk->setVisible(true);
    } else if (d < 0) {
        const QString text = DecimalText(RoundMoney(-d));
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
    updateDateBox();
}

void TF_Spxs_Save_Cecl::updateDateBox() {
    // The reminder date applies to arrears only.
    dateHk->setEnabled(rQk->isChecked());
}

void TF_Spxs_Save_Cecl::btnOKClick() {
    if (rYfk->isChecked() && !rYfk->isHidden())
        dialogResult = kSettleFromPrepayment;
    else if (rYh->isChecked())
        dialogResult = kSettleDiscount;
    else
        dialogResult = kSettleOwing;
    accept();
}

void TF_Spxs_Save_Cecl::btnCancelClick() {
    reject();
}

void TF_Spxs_Save_Cecl::done(int r) {
    // Esc and the window's close button cancel as "取消(Esc)" does.
    if (r != QDialog::Accepted) dialogResult.clear();
    BaseWindow::done(r);
}

TF_Spxs_Save_Cecl* EnsureSpxsSaveCecl() {
    if (!F_Spxs_Save_Cecl) F_Spxs_Save_Cecl = new TF_Spxs_Save_Cecl();
    return F_Spxs_Save_Cecl;
}

QString AskSalesDifference(double d, QString* reminderDate) {
    TF_Spxs_Save_Cecl* dialog = EnsureSpxsSaveCecl();
    dialogResult.clear();
    d = RoundMoney(d);
    if (d == 0) return {};
    dialog->prepare(d);
    // The set-up of a showing (today's date, no choice) also runs when a test handler
    // stands in for exec().
    dialog->runActivate();
    if (ShowModal(dialog) != QDialog::Accepted) dialogResult.clear();
    dialog->restoreLayout();
    if (reminderDate) *reminderDate = dialog->dateText();
    return dialogResult;
}

// --- save dialog ------------------------------------------------------------------

TF_Spxs_Save::TF_Spxs_Save(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs_Save"));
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
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(note);
    lay->addWidget(group);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_Spxs_Save::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TF_Spxs_Save::btnCancelClick);
}

void TF_Spxs_Save::Activate() {
    confirmed_ = false;
    saveChoice = 2;
}

void TF_Spxs_Save::btnOKClick() {
    TF_Spxs_Save_Cecl* cecl = EnsureSpxsSaveCecl();
    // Only a choice made in this save counts for the posting.
    dialogResult.clear();
    const double d = RoundMoney(receivable - received);
    if (d != 0) cecl->prepare(d);
    saveChoice = 2;
    if (rChk->isChecked()) {
        if (d != 0) {
            cecl->runActivate();
            if (ShowModal(cecl) != QDialog::Accepted) dialogResult.clear();
            cecl->restoreLayout();
        }
        // A cancelled difference dialog does not stop the save: it goes on without a
        // settlement choice.
        if (Prompt::Ask(kApprovedQuestion, this)) saveChoice = 1;
    } else {
        saveChoice = Prompt::Ask(kPendingQuestion, this) ? 0 : 2;
    }
    collectionReminderDate = cecl->dateText();
    confirmed_ = true;
    accept();
}

void TF_Spxs_Save::btnCancelClick() {
    reject();
}

void TF_Spxs_Save::done(int r) {
    // Esc, "取消(Esc)" and the close button leave the bill unsaved.
    if (!confirmed_) saveChoice = 2;
    confirmed_ = false;
    BaseWindow::done(r);
}

TF_Spxs_Save* EnsureSpxsSave() {
    if (!F_Spxs_Save) F_Spxs_Save = new TF_Spxs_Save();
    return F_Spxs_Save;
}

}  // namespace jxc
