#include "spxs_check.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "amount_box.h"
#include "datamodule.h"
#include "globals.h"
#include "prompt.h"
#include "spxs_host.h"
#include "spxs_logic.h"
#include "spxs_save.h"

namespace jxc {

TF_Spxs_Check* F_Spxs_Check = nullptr;

TF_Spxs_Check* EnsureSpxsCheck() {
    if (!F_Spxs_Check) F_Spxs_Check = new TF_Spxs_Check();
    return F_Spxs_Check;
}

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));

    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    sn_ = CheckValueLabel(QStringLiteral("lsn"), group);
    date_ = CheckValueLabel(QStringLiteral("lrq"), group);
    handler_ = CheckValueLabel(QStringLiteral("luser"), group);
    receivable_ = CheckValueLabel(QStringLiteral("lysje"), group);
    customer_ = CheckValueLabel(QStringLiteral("lkh"), group);
    warehouse_ = CheckValueLabel(QStringLiteral("lck"), group);
    operator_ = CheckValueLabel(QStringLiteral("lczy"), group);
    sn2_ = CheckValueLabel(QStringLiteral("lsn2"), group);
    received_ = new AmountBox(group);
    received_->setObjectName(QStringLiteral("tssje"));
    note_ = new QLineEdit(group);
    note_->setObjectName(QStringLiteral("tnote"));

    // Two columns: number, date, handler and receivable on the left; customer,
    // warehouse, operator and paper number on the right.
    LayoutCheckGroup(group,
                     {
                         {QStringLiteral("单据编号："), sn_},
                         {QStringLiteral("客户名称："), customer_},
                         {QStringLiteral("开单日期："), date_},
                         {QStringLiteral("仓库名称："), warehouse_},
                         {QStringLiteral("经  办  人："), handler_},
                         {QStringLiteral("操  作  员："), operator_},
                         {QStringLiteral("应收金额："), receivable_},
                         {QStringLiteral("原始单号："), sn2_},
                     },
                     QStringLiteral("实收金额："), received_, note_);

    QPushButton* ok = FinishCheckDialog(this, group, true);
    connect(ok, &QPushButton::clicked, this, &TF_Spxs_Check::saveCheckedValueTab2);
}

void TF_Spxs_Check::Activate() {
    PendingSalesHost* host = PendingSalesTabHost();
    billNo_ = host ? host->pendingBillNo() : QString();
    for (QLabel* l : {sn_, date_, handler_, receivable_, customer_, warehouse_, operator_, sn2_})
        l->clear();
    received_->setValue(0);
    note_->clear();
    if (billNo_.isEmpty()) return;

    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.gl_djh,a.sh_rq,b.kh_name,c.ck_name,d.u_name,a.a_name,"
                                  "a.sh_yfje,a.gl_djh2,a.sh_sfje,a.sh_note from jxc_shdj a "
                                  "left join jxc_khxx b on a.ghs_sn=b.kh_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='xs' and a.sh_djzt=0 "
                                  "order by a.id limit 1"),
                   {billNo_});
    if (!q.next()) {
        // No longer pending: the fields stay empty and the approval refuses it.
        q.finish();
        return;
    }
    sn_->setText(ValueText(q.value(0)));
    date_->setText(ValueText(q.value(1)));
    customer_->setText(ValueText(q.value(2)));
    warehouse_->setText(ValueText(q.value(3)));
    handler_->setText(ValueText(q.value(4)));
    operator_->setText(ValueText(q.value(5)));
    receivable_->setText(QStringLiteral("￥") + MoneyText(q.value(6).toDouble()));
    sn2_->setText(ValueText(q.value(7)));
    received_->setValue(q.value(8).toDouble());
    note_->setText(ValueText(q.value(9)));
    q.finish();
    received_->setFocus();
    received_->selectAll();
}

void TF_Spxs_Check::saveCheckedValueTab2() {
    if (billNo_.isEmpty()) {
        Prompt::Info(QStringLiteral("没有选择待审核的单据！"), this);
        return;
    }
    try {
        // The receivable as stored now is the one the approval posts.
        const QString receivableText = GetFirstValue(
            QStringLiteral("select coalesce(sh_yfje,0) from jxc_shdj where gl_djh=? and "
                           "sh_flag='xs' and sh_djzt=0 order by id limit 1"),
            {billNo_});
        // Approved or deleted meanwhile: refused before any difference is asked.
        if (receivableText.isEmpty()) {
            Prompt::Info(QStringLiteral("该单据已不是“未审核”状态，不能审核！"), this);
            reject();
            return;
        }
        const double receivable = receivableText.toDouble();
        const double received = RoundMoney(received_->value());
        const double difference = RoundMoney(receivable - received);
        dialogResult.clear();
        QString choice;
        QString reminderDate;
        if (difference != 0) {
            choice = AskSalesDifference(difference, &reminderDate);
            if (choice.isEmpty()) return;  // cancelled: nothing is written
            collectionReminderDate = reminderDate;
        }
        if (!ApprovePendingSale(billNo_, received, note_->text(), choice, reminderDate)) {
            Prompt::Info(QStringLiteral("该单据已不是“未审核”状态，不能审核！"), this);
            reject();
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The sales window's own bill is shown again, as after any change of its lines.
    if (SalesBillHost* host = SalesHost()) host->linesChanged();
    accept();
}

}  // namespace jxc
