#include "cgjh_check.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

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

namespace {

// Amounts carry up to 4 decimals; the box shows at least 2 and drops the trailing zeros
// beyond them, so that a paid amount of 8.325 is kept exactly and 100 reads "100.00".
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

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));

    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    sn_ = valueLabel(QStringLiteral("lsn"), group);
    date_ = valueLabel(QStringLiteral("lrq"), group);
    supplier_ = valueLabel(QStringLiteral("lghs"), group);
    warehouse_ = valueLabel(QStringLiteral("lck"), group);
    handler_ = valueLabel(QStringLiteral("luser"), group);
    operator_ = valueLabel(QStringLiteral("lczy"), group);
    payable_ = valueLabel(QStringLiteral("lyfje"), group);
    sn2_ = valueLabel(QStringLiteral("lsn2"), group);
    paid_ = new AmountBox(group);
    paid_->setObjectName(QStringLiteral("tsfje"));
    note_ = new QLineEdit(group);
    note_->setObjectName(QStringLiteral("tnote"));

    auto* grid = new QGridLayout(group);
    const QList<std::pair<QString, QLabel*>> pairs = {
        {QStringLiteral("单据编号："), sn_},         {QStringLiteral("开单日期："), date_},
        {QStringLiteral("供  货  商："), supplier_}, {QStringLiteral("仓库名称："), warehouse_},
        {QStringLiteral("经  办  人："), handler_},  {QStringLiteral("操  作  员："), operator_},
        {QStringLiteral("应付金额："), payable_},    {QStringLiteral("原始单号："), sn2_},
    };
    for (int i = 0; i < pairs.size(); ++i) {
        grid->addWidget(new QLabel(pairs[i].first, group), i / 2, (i % 2) * 2);
        grid->addWidget(pairs[i].second, i / 2, (i % 2) * 2 + 1);
    }
    const int row = int(pairs.size()) / 2;
    grid->addWidget(new QLabel(QStringLiteral("实付金额："), group), row, 0);
    auto* paidRow = new QHBoxLayout;
    paidRow->addWidget(paid_, 1);
    paidRow->addWidget(new QLabel(QStringLiteral("元"), group));
    grid->addLayout(paidRow, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("单据备注："), group), row + 1, 0);
    grid->addWidget(note_, row + 1, 1, 1, 3);

    auto* ok = new QPushButton(QStringLiteral("审核通过(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* v = new QVBoxLayout(this);
    v->addWidget(group);
    v->addLayout(buttons);
    setMainButton(ok);
    setMinimumWidth(520);

    connect(ok, &QPushButton::clicked, this, &TF_Cgjh_Check::saveCheckedValueTab2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
