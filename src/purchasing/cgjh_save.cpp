#include "cgjh_save.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cgjh_logic.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Cgjh_Save* F_Cgjh_Save = nullptr;
TF_Cgjh_Save_Cecl* F_Cgjh_Save_Cecl = nullptr;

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

const QString kApprovedQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！"
    "\r\n\r\n或者在系统设置中启用单据审核功能！");
const QString kPendingQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采"
    "\r\n\r\n购单(订单)”面板中，进行修改及审核操作！");

}  // namespace

// --- difference dialog ------------------------------------------------------------

TF_Cgjh_Save_Cecl::TF_Cgjh_Save_Cecl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Save_Cecl"));
    setWindowTitle(QStringLiteral("差额处理"));
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    auto* g = new QVBoxLayout(group);
    g->addWidget(new QLabel(QStringLiteral("采购进货的实付金额小于应付金额，")));
    g->addWidget(new QLabel(QStringLiteral("请在下面选项中对差额的处理做出选择：")));
    rYfk = radio(g, "rYfk", QStringLiteral("从我方的预付款中扣除元"));
    rYh = radio(g, "rYh", QStringLiteral("该单据对我方优惠元"));
    rQk = radio(g, "rQk", QStringLiteral("该单据我方欠款元"));
    rQk->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_Cgjh_Save_Cecl::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TF_Cgjh_Save_Cecl::btnCancelClick);
}

void TF_Cgjh_Save_Cecl::setDifference(const QString& differenceText) {
    rYfk->setText(QStringLiteral("从我方的预付款中扣除") + differenceText + QStringLiteral("元"));
    rYh->setText(QStringLiteral("该单据对我方优惠") + differenceText + QStringLiteral("元"));
    rQk->setText(QStringLiteral("该单据我方欠款") + differenceText + QStringLiteral("元"));
    rQk->setChecked(true);
}

void TF_Cgjh_Save_Cecl::btnOKClick() {
    if (rYfk->isChecked())
        dialogResult = kSettleFromPrepayment;
    else if (rYh->isChecked())
        dialogResult = kSettleDiscount;
    else
        dialogResult = kSettleOwing;
    accept();
}

void TF_Cgjh_Save_Cecl::btnCancelClick() {
    reject();
}

void TF_Cgjh_Save_Cecl::done(int r) {
    // Esc and the window's close button cancel as "取消(Esc)" does.
    if (r != QDialog::Accepted) dialogResult.clear();
    BaseWindow::done(r);
}

TF_Cgjh_Save_Cecl* EnsureCgjhSaveCecl() {
    if (!F_Cgjh_Save_Cecl) F_Cgjh_Save_Cecl = new TF_Cgjh_Save_Cecl();
    return F_Cgjh_Save_Cecl;
}

QString AskPurchaseDifference(double difference) {
    TF_Cgjh_Save_Cecl* dialog = EnsureCgjhSaveCecl();
    dialog->setDifference(DecimalText(RoundMoney(difference)));
    dialogResult.clear();
    if (ShowModal(dialog) != QDialog::Accepted) dialogResult.clear();
    return dialogResult;
}

// --- save dialog ------------------------------------------------------------------

TF_Cgjh_Save::TF_Cgjh_Save(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Save"));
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
    connect(ok, &QPushButton::clicked, this, &TF_Cgjh_Save::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TF_Cgjh_Save::btnCancelClick);
}

void TF_Cgjh_Save::Activate() {
    confirmed_ = false;
    saveChoice = 2;
}

QString TF_Cgjh_Save::getChae() {
    const QString text = DecimalText(RoundMoney(payable - paid));
    EnsureCgjhSaveCecl()->setDifference(text);
    return text;
}

void TF_Cgjh_Save::btnOKClick() {
    const double difference = getChae().toDouble();
    saveChoice = 2;
    // Only a choice made in this save counts for the posting.
    dialogResult.clear();
    const bool approved = rChk->isChecked();
    if (difference > 0) {
        if (ShowModal(EnsureCgjhSaveCecl()) != QDialog::Accepted) dialogResult.clear();
    }
    if (Prompt::Ask(approved ? kApprovedQuestion : kPendingQuestion, this))
        saveChoice = approved ? 1 : 0;
    confirmed_ = true;
    accept();
}

void TF_Cgjh_Save::btnCancelClick() {
    reject();
}

void TF_Cgjh_Save::done(int r) {
    // Esc, "取消(Esc)" and the close button leave the bill unsaved.
    if (!confirmed_) saveChoice = 2;
    confirmed_ = false;
    BaseWindow::done(r);
}

TF_Cgjh_Save* EnsureCgjhSave() {
    if (!F_Cgjh_Save) F_Cgjh_Save = new TF_Cgjh_Save();
    return F_Cgjh_Save;
}

}  // namespace jxc
