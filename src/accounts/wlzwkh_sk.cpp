#include "wlzwkh_sk.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <functional>

#include "amount_box.h"
#include "collection_logic.h"
#include "datagrid.h"
#include "fkfs.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "numbering.h"
#include "prompt.h"
#include "report.h"
#include "wlzwkh_logic.h"
#include "yhzh.h"

namespace jxc {

TF_Wlzwkh_Skfs* F_Wlzwkh_Skfs = nullptr;
TF_WlzwKh_SK* F_WlzwKh_SK = nullptr;
TF_WlzwKh_Sk_Chae* F_WlzwKh_Sk_Chae = nullptr;
TF_Wlzwkh_Sk_Chae2* F_Wlzwkh_Sk_Chae2 = nullptr;

namespace {

const QString kNewMethod = QStringLiteral("新增付款方式.....");
const QString kNewAccount = QStringLiteral("新增付款账户.....");

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    lay->addWidget(b);
    return b;
}

// "确定(F5)" and "取消(Esc)" under a difference group; OK sets dialogResult by choose().
void finishDifferenceDialog(BaseWindow* w, QGroupBox* group, std::function<QString()> choose) {
    QPushButton* ok = w->layOutDialog(group, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                      QStringLiteral("取消(Esc)"));
    QObject::connect(ok, &QPushButton::clicked, w, [w, choose] {
        dialogResult = choose();
        w->accept();
    });
}

QGroupBox* differenceGroup(QVBoxLayout** inner) {
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    *inner = new QVBoxLayout(group);
    (*inner)->addWidget(new QLabel(QStringLiteral("收款金额小于该单据欠款金额，")));
    (*inner)->addWidget(new QLabel(QStringLiteral("请在下面选项中对差额的处理做出选择：")));
    return group;
}

}  // namespace

TF_Wlzwkh_Skfs::TF_Wlzwkh_Skfs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Wlzwkh_Skfs"));
    setWindowTitle(QStringLiteral("选择收款方式"));
    auto* group = new QGroupBox(QStringLiteral("收款方式"));
    auto* inner = new QVBoxLayout(group);
    rZd = named(new QRadioButton(QStringLiteral("自动分配收款单")), "rZd");
    rDj = named(new QRadioButton(QStringLiteral("为单据收款")), "rDj");
    inner->addWidget(rZd);
    inner->addWidget(rDj);
    rDj->setChecked(true);
    QPushButton* ok = layOutDialog(group, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (rZd->isChecked()) currentBillNo.clear();
        if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
        ShowModal(F_WlzwKh_SK);
        accept();
    });
}

TF_WlzwKh_Sk_Chae::TF_WlzwKh_Sk_Chae(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwKh_Sk_Chae"));
    setWindowTitle(QStringLiteral("差额处理"));
    QVBoxLayout* inner = nullptr;
    QGroupBox* group = differenceGroup(&inner);
    rYfk = named(new QRadioButton(QStringLiteral("从客户预付款中扣除")), "rYfk");
    rYh = named(new QRadioButton(QStringLiteral("该单据对我方优惠")), "rYh");
    rQk = named(new QRadioButton(QStringLiteral("该单据我方欠款")), "rQk");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    for (QRadioButton* r : {rYfk, rYh, rQk}) inner->addWidget(r);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("还款提醒时间：")));
    row->addWidget(tdate);
    inner->addLayout(row);
    connect(rYfk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rYh, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rQk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(true); });
    finishDifferenceDialog(this, group, [this] {
        return rYfk->isChecked()  ? QStringLiteral("yfk")
               : rYh->isChecked() ? QStringLiteral("yh")
                                  : QStringLiteral("qk");
    });
}

void TF_WlzwKh_Sk_Chae::Activate() {
    dialogResult.clear();
    tdate->setDate(QDate::currentDate());
    tdate->setEnabled(true);
    rQk->setChecked(true);
}

TF_Wlzwkh_Sk_Chae2::TF_Wlzwkh_Sk_Chae2(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Wlzwkh_Sk_Chae2"));
    setWindowTitle(QStringLiteral("差额处理"));
    QVBoxLayout* inner = nullptr;
    QGroupBox* group = differenceGroup(&inner);
    rYh = named(new QRadioButton(QStringLiteral("该单据对我方优惠")), "rYh");
    rQk = named(new QRadioButton(QStringLiteral("该单据我方欠款")), "rQk");
    inner->addWidget(rYh);
    inner->addWidget(rQk);
    rQk->setChecked(true);
    finishDifferenceDialog(this, group, [this] {
        return rYh->isChecked() ? QStringLiteral("yh") : QStringLiteral("qk");
    });
}

TF_WlzwKh_SK::TF_WlzwKh_SK(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwKh_SK"));
    setWindowTitle(QStringLiteral("收款单(客户)"));
    khname = named(new QLabel, "khname");
    khname->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    qkje = named(new QLabel, "qkje");
    qkje->setStyleSheet(QStringLiteral("color: red;"));
    tfkje = named(new AmountBox, "tfkje");
    ldjh = named(new QLabel, "ldjh");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    comUser = named(new QComboBox, "comUser");
    comFkfs = named(new QComboBox, "comFkfs");
    comYhzh = named(new QComboBox, "comYhzh");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(32);
    LYhzh = named(new QLabel(QStringLiteral("收款账户：")), "LYhzh");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("客户名称："), khname);
    form->addRow(QStringLiteral("欠款金额："), qkje);
    form->addRow(QStringLiteral("收款金额："), tfkje);
    form->addRow(QStringLiteral("单        号："), ldjh);
    form->addRow(QStringLiteral("收款日期："), tdate);
    form->addRow(QStringLiteral("经  办  人："), comUser);
    form->addRow(QStringLiteral("收款方式："), comFkfs);
    form->addRow(LYhzh, comYhzh);
    form->addRow(QStringLiteral("附加说明："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    QPushButton* prin = button(buttons, "btnPrin", QStringLiteral("打印(F8)"));
    setMainButton(ok);
    auto* group = new QGroupBox(QStringLiteral("将会自动补齐差额的单据"));
    grid = named(new DataGrid, "cxGrid1");
    F_DataModule->NamedQuery(QStringLiteral("Q_KhQk"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhQk")));
    grid->addColumn(QStringLiteral("djh"), QStringLiteral("单据编号"), 130);
    for (const auto& [f, c] : {std::pair{"yfje", "应付金额"}, std::pair{"sfje", "实付金额"},
                               std::pair{"yhje", "优惠金额"}, std::pair{"wfje", "欠款金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 90, ColumnKind::Money());
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->setFooter(0, FooterItem::Count(QStringLiteral("单据数量:")));
    (new QVBoxLayout(group))->addWidget(grid);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(group, 1);
    resize(520, 560);
    connect(ok, &QPushButton::clicked, this, &TF_WlzwKh_SK::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(prin, &QPushButton::clicked, this, &TF_WlzwKh_SK::btnPrinClick);
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { btnPrinClick(); });
    connect(tdate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        ldjh->setText(GetNextBillNoForDate(QStringLiteral("jxc_khfk"), QStringLiteral("kf_sn"),
                                           QStringLiteral("KF"),
                                           d.toString(QStringLiteral("yyyy-MM-dd"))));
    });
    connect(comFkfs, &QComboBox::activated, this, [this](int i) {
        if (GetComboKey(comFkfs, i) != kExtraItemKey) return;
        comFkfs->setCurrentIndex(-1);
        callerTag = QStringLiteral("sk");
        if (!F_Fkfs) F_Fkfs = new TF_Fkfs();
        ShowModal(F_Fkfs);
        callerTag.clear();
        // The method double-clicked there is chosen; closed without one, the box stays
        // empty (the list read again, it may have changed).
        fillMethods(F_Fkfs->chosenName);
        if (F_Fkfs->chosenName.isEmpty()) comFkfs->setCurrentIndex(-1);
    });
    connect(comYhzh, &QComboBox::activated, this, [this](int i) {
        if (GetComboKey(comYhzh, i) != kExtraItemKey) return;
        comYhzh->setCurrentIndex(-1);
        callerTag = QStringLiteral("sk");
        if (!F_Yhzh) F_Yhzh = new TF_Yhzh();
        ShowModal(F_Yhzh);
        callerTag.clear();
        fillAccounts();
    });
}

void TF_WlzwKh_SK::fillAccounts() {
    FillKeyedCombo(comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                   QStringLiteral("yh_sn"), QStringLiteral("id"), kNewAccount);
    comYhzh->setCurrentIndex(comYhzh->count() > 1 ? 1 : -1);
}

void TF_WlzwKh_SK::fillMethods(const QString& select) {
    FillKeyedCombo(comFkfs, QStringLiteral("jxc_fkfs"), QStringLiteral("fk_name"),
                   QStringLiteral("fk_sn"), QStringLiteral("id"), kNewMethod);
    if (select.isEmpty())
        comFkfs->setCurrentIndex(comFkfs->count() > 1 ? 1 : -1);
    else
        comFkfs->setCurrentIndex(comFkfs->findText(select));
}

void TF_WlzwKh_SK::Activate() {
    const AccountSide& side = CustomerSide();
    khname->setText(GetFirstValue(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"),
                                  {currentCustomerCode}));
    const double owed = OwedAmount(side, currentCustomerCode, currentBillNo);
    qkje->setText(MoneyText(owed));
    // Preset with the exact amount owed: accepting it closes the bill without a dialog.
    tfkje->setValue(owed);
    const bool accounts =
        !(cashBankOn == QLatin1String("0") || cashBankOn == QLatin1String("False"));
    LYhzh->setVisible(accounts);
    comYhzh->setVisible(accounts);
    {
        const QSignalBlocker block(tdate);
        tdate->setDate(QDate::currentDate());
    }
    ldjh->setText(
        GetNextBillNo(QStringLiteral("jxc_khfk"), QStringLiteral("kf_sn"), QStringLiteral("KF")));
    tnote->clear();
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"),
                        QStringLiteral("where u_xs<>0 and u_name<>'' and u_name is not null"),
                        QString());
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    fillMethods(QString());
    fillAccounts();
    Params p;
    const QString sql = OpenItemsSql(side, &p, currentCustomerCode);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhQk"), sql, p);
}

void TF_WlzwKh_SK::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_KhQk"))->clear();
    BaseWindow::done(r);
}

void TF_WlzwKh_SK::btnOKClick() {
    const AccountSide& side = CustomerSide();
    CollectionInput in;
    in.partnerSn = currentCustomerCode;
    in.billNo = currentBillNo;
    in.amount = tfkje->value();
    in.number = ldjh->text();
    in.date = tdate->date().toString(QStringLiteral("yyyy-MM-dd"));
    in.userSn =
        comUser->currentIndex() < 0 ? QString() : GetComboKey(comUser, comUser->currentIndex());
    in.userName = comUser->currentText();
    in.method = comFkfs->currentText();
    in.account = comYhzh->currentText();
    in.note = tnote->text();
    in.warehouseName = currentBillNo.isEmpty() ? QString() : warehouseName;

    // The handler and the amount first, as if the difference were settled.
    in.choice = QStringLiteral("qk");
    if (const QString r = CollectionRefusal(side, in); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    in.choice.clear();
    const double owed = OwedAmount(side, in.partnerSn, in.billNo);
    if (NeedsDifferenceChoice(owed, in.amount)) {
        const QStringList captions = DifferenceCaptions(side, owed - in.amount);
        dialogResult.clear();
        if (!in.billNo.isEmpty()) {
            if (!F_WlzwKh_Sk_Chae) F_WlzwKh_Sk_Chae = new TF_WlzwKh_Sk_Chae();
            F_WlzwKh_Sk_Chae->rYfk->setText(captions.value(0));
            F_WlzwKh_Sk_Chae->rYh->setText(captions.value(1));
            F_WlzwKh_Sk_Chae->rQk->setText(captions.value(2));
            ShowModal(F_WlzwKh_Sk_Chae);
            in.reminderDate =
                F_WlzwKh_Sk_Chae->tdate->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            if (!F_Wlzwkh_Sk_Chae2) F_Wlzwkh_Sk_Chae2 = new TF_Wlzwkh_Sk_Chae2();
            F_Wlzwkh_Sk_Chae2->rYh->setText(captions.value(1));
            F_Wlzwkh_Sk_Chae2->rQk->setText(captions.value(2));
            F_Wlzwkh_Sk_Chae2->rYh->setEnabled(SpreadWriteOffAllowed(side, in.partnerSn));
            F_Wlzwkh_Sk_Chae2->rQk->setChecked(true);
            ShowModal(F_Wlzwkh_Sk_Chae2);
        }
        if (dialogResult.isEmpty()) return;
        in.choice = dialogResult;
    }
    if (!Prompt::Ask(
            QStringLiteral(
                "单据保存后不能修改，是否确认保存？\n\n管理员可以在往来账目中删除错误的单据！"),
            this))
        return;
    try {
        PostCollection(side, in);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

void TF_WlzwKh_SK::btnPrinClick() {
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars = CollectionVoucherVariables(
        currentCustomerCode, ldjh->text(), comFkfs->currentText(), tnote->text(),
        comUser->currentText(), curAdminName, tfkje->value());
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), QLatin1Char('\'') + it.value() + QLatin1Char('\''));
    report.preview(this);
}

}  // namespace jxc
