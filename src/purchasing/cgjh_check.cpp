#include "cgjh_check.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "amount_box.h"
#include "cgjh_host.h"
#include "cgjh_logic.h"
#include "cgjh_save.h"
#include "datamodule.h"
#include "prompt.h"

namespace jxc {

TF_Cgjh_Check* F_Cgjh_Check = nullptr;

TF_Cgjh_Check* EnsureCgjhCheck() {
    if (!F_Cgjh_Check) F_Cgjh_Check = new TF_Cgjh_Check();
    return F_Cgjh_Check;
}

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));

    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    sn_ = CheckValueLabel(QStringLiteral("lsn"), group);
    date_ = CheckValueLabel(QStringLiteral("lrq"), group);
    supplier_ = CheckValueLabel(QStringLiteral("lghs"), group);
    warehouse_ = CheckValueLabel(QStringLiteral("lck"), group);
    handler_ = CheckValueLabel(QStringLiteral("luser"), group);
    operator_ = CheckValueLabel(QStringLiteral("lczy"), group);
    payable_ = CheckValueLabel(QStringLiteral("lyfje"), group);
    sn2_ = CheckValueLabel(QStringLiteral("lsn2"), group);
    paid_ = new AmountBox(group);
    paid_->setObjectName(QStringLiteral("tsfje"));
    note_ = new QLineEdit(group);
    note_->setObjectName(QStringLiteral("tnote"));

    LayoutCheckGroup(group,
                     {
                         {QStringLiteral("单据编号："), sn_},
                         {QStringLiteral("开单日期："), date_},
                         {QStringLiteral("供  货  商："), supplier_},
                         {QStringLiteral("仓库名称："), warehouse_},
                         {QStringLiteral("经  办  人："), handler_},
                         {QStringLiteral("操  作  员："), operator_},
                         {QStringLiteral("应付金额："), payable_},
                         {QStringLiteral("原始单号："), sn2_},
                     },
                     QStringLiteral("实付金额："), paid_, note_);

    QPushButton* ok = FinishCheckDialog(this, group, false);
    connect(ok, &QPushButton::clicked, this, &TF_Cgjh_Check::saveCheckedValueTab2);
}

void TF_Cgjh_Check::Activate() {
    PendingPurchaseHost* host = PendingHost();
    billNo_ = host ? host->pendingBillNo() : QString();
    for (QLabel* l : {sn_, date_, supplier_, warehouse_, handler_, operator_, payable_, sn2_})
        l->clear();
    paid_->setValue(0);
    note_->clear();
    if (billNo_.isEmpty()) return;

    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.gl_djh,a.sh_rq,b.ghs_name,c.ck_name,d.u_name,a.a_name,"
                                  "a.sh_yfje,a.gl_djh2,a.sh_sfje,a.sh_note from jxc_shdj a "
                                  "left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='cj' and a.sh_djzt=0 "
                                  "order by a.id limit 1"),
                   {billNo_});
    if (!q.next()) {
        // No longer pending: the fields stay empty and the approval refuses it.
        q.finish();
        return;
    }
    sn_->setText(ValueText(q.value(0)));
    date_->setText(ValueText(q.value(1)));
    supplier_->setText(ValueText(q.value(2)));
    warehouse_->setText(ValueText(q.value(3)));
    handler_->setText(ValueText(q.value(4)));
    operator_->setText(ValueText(q.value(5)));
    payable_->setText(QStringLiteral("￥") + MoneyText(q.value(6).toDouble()));
    sn2_->setText(ValueText(q.value(7)));
    paid_->setValue(q.value(8).toDouble());
    note_->setText(ValueText(q.value(9)));
    q.finish();
    paid_->setFocus();
    paid_->selectAll();
}

void TF_Cgjh_Check::saveCheckedValueTab2() {
    if (billNo_.isEmpty()) {
        Prompt::Info(QStringLiteral("没有选择待审核的单据！"), this);
        return;
    }
    try {
        // The payable as stored now is the one the approval posts.
        const QString payableText = GetFirstValue(
            QStringLiteral("select sh_yfje from jxc_shdj where gl_djh=? and sh_flag='cj' and "
                           "sh_djzt=0 order by id limit 1"),
            {billNo_});
        const double payable = payableText.toDouble();
        const double paid = RoundMoney(paid_->value());
        const double difference = RoundMoney(payable - paid);
        QString choice;
        if (difference > 0) {
            choice = AskPurchaseDifference(difference);
            if (choice.isEmpty()) return;  // cancelled: nothing is written
        }
        if (!ApprovePendingPurchase(billNo_, paid, note_->text(), choice)) {
            Prompt::Info(QStringLiteral("该单据已不是“未审核”状态，不能审核！"), this);
            reject();
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace jxc
