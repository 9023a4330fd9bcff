#include "spxs_check.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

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

namespace {

// Amounts carry up to 4 decimals; the box shows at least 2 and drops the trailing zeros
// beyond them, so that a received amount of 8.325 is kept exactly and 100 reads "100.00".
class AmountBox : public QDoubleSpinBox {
public:
    explicit AmountBox(QWidget* parent) : QDoubleSpinBox(parent) {
        setDecimals(4);
        setRange(0, 999999999.9999);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setPrefix(QStringLiteral("￥"));
    }
    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', 4);
        text.remove(locale().groupSeparator());
        const QString point = locale().decimalPoint();
        const qsizetype dot = text.indexOf(point);
        if (dot >= 0)
            while (text.size() > dot + point.size() + 2 && text.endsWith(QLatin1Char('0')))
                text.chop(1);
        return text;
    }
};

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(150);
    return l;
}

}  // namespace

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));

    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    sn_ = valueLabel(QStringLiteral("lsn"), group);
    date_ = valueLabel(QStringLiteral("lrq"), group);
    handler_ = valueLabel(QStringLiteral("luser"), group);
    receivable_ = valueLabel(QStringLiteral("lysje"), group);
    customer_ = valueLabel(QStringLiteral("lkh"), group);
    warehouse_ = valueLabel(QStringLiteral("lck"), group);
    operator_ = valueLabel(QStringLiteral("lczy"), group);
    sn2_ = valueLabel(QStringLiteral("lsn2"), group);
    received_ = new AmountBox(group);
    received_->setObjectName(QStringLiteral("tssje"));
    note_ = new QLineEdit(group);
    note_->setObjectName(QStringLiteral("tnote"));

    // Two columns: number, date, handler and receivable on the left; customer,
    // warehouse, operator and paper number on the right.
    auto* grid = new QGridLayout(group);
    const QList<std::pair<QString, QLabel*>> left = {
        {QStringLiteral("单据编号："), sn_},
        {QStringLiteral("开单日期："), date_},
        {QStringLiteral("经  办  人："), handler_},
        {QStringLiteral("应收金额："), receivable_},
    };
    const QList<std::pair<QString, QLabel*>> right = {
        {QStringLiteral("客户名称："), customer_},
        {QStringLiteral("仓库名称："), warehouse_},
        {QStringLiteral("操  作  员："), operator_},
        {QStringLiteral("原始单号："), sn2_},
    };
    for (int i = 0; i < left.size(); ++i) {
        grid->addWidget(new QLabel(left[i].first, group), i, 0);
        grid->addWidget(left[i].second, i, 1);
        grid->addWidget(new QLabel(right[i].first, group), i, 2);
        grid->addWidget(right[i].second, i, 3);
    }
    const int row = int(left.size());
    grid->addWidget(new QLabel(QStringLiteral("实收金额："), group), row, 0);
    auto* receivedRow = new QHBoxLayout;
    receivedRow->addWidget(received_, 1);
    receivedRow->addWidget(new QLabel(QStringLiteral("元"), group));
    grid->addLayout(receivedRow, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("单据备注："), group), row + 1, 0);
    grid->addWidget(note_, row + 1, 1, 1, 3);

    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("审核通过(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* v = new QVBoxLayout(this);
    v->addWidget(group);
    v->addLayout(buttons);
    setMainButton(ok);
    setMinimumWidth(520);

    connect(ok, &QPushButton::clicked, this, &TF_Spxs_Check::saveCheckedValueTab2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
