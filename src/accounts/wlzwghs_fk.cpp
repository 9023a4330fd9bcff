#include "wlzwghs_fk.h"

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
#include "wlzwghs_logic.h"
#include "yhzh.h"

namespace jxc {

TF_WlzwGhs_FK1* F_WlzwGhs_FK1 = nullptr;
TF_WlzwGhs_FuKuan* F_WlzwGhs_FuKuan = nullptr;
TF_WlzwGhs_Fukuan_Chae* F_WlzwGhs_Fukuan_Chae = nullptr;
TF_Wlzwghs_Fukuan_Chae2* F_Wlzwghs_Fukuan_Chae2 = nullptr;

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

// The group "差额处理选项" with its two lines of text, and "确定(F5)" and "取消(Esc)"
// under it; OK sets dialogResult by choose().
QVBoxLayout* differenceDialog(BaseWindow* w, const QString& first, const QString& second,
                              std::function<QString()> choose) {
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(new QLabel(first));
    inner->addWidget(new QLabel(second));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    w->setMainButton(ok);
    auto* lay = new QVBoxLayout(w);
    lay->addWidget(group);
    lay->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, w, [w, choose] {
        dialogResult = choose();
        w->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, w, &QDialog::reject);
    return inner;
}

}  // namespace

TF_WlzwGhs_FK1::TF_WlzwGhs_FK1(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwGhs_FK1"));
    setWindowTitle(QStringLiteral("选择付款方式"));
    auto* group = new QGroupBox(QStringLiteral("付款方式"));
    auto* inner = new QVBoxLayout(group);
    rZd = named(new QRadioButton(QStringLiteral("自动分配付款单")), "rZd");
    rFk = named(new QRadioButton(QStringLiteral("为单据付款")), "rFk");
    inner->addWidget(rZd);
    inner->addWidget(rFk);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        if (rZd->isChecked()) currentBillNo.clear();
        if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
        ShowModal(F_WlzwGhs_FuKuan);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_WlzwGhs_FK1::Activate() {
    rFk->setChecked(true);
}

TF_WlzwGhs_Fukuan_Chae::TF_WlzwGhs_Fukuan_Chae(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwGhs_Fukuan_Chae"));
    setWindowTitle(QStringLiteral("差额处理"));
    rHx = named(new QRadioButton(QStringLiteral("对我方欠款进行核销")), "rHx");
    rQk = named(new QRadioButton(QStringLiteral("我方欠款")), "rQk");
    QVBoxLayout* inner = differenceDialog(
        this, QStringLiteral("付款金额小于我方欠款金额，"),
        QStringLiteral("请在下面选项中对差额的处理作出选择："),
        [this] { return rHx->isChecked() ? QStringLiteral("yh") : QStringLiteral("qk"); });
    inner->addWidget(rHx);
    inner->addWidget(rQk);
}

void TF_WlzwGhs_Fukuan_Chae::Activate() {
    dialogResult.clear();
}

TF_Wlzwghs_Fukuan_Chae2::TF_Wlzwghs_Fukuan_Chae2(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Wlzwghs_Fukuan_Chae2"));
    setWindowTitle(QStringLiteral("差额处理"));
    rYfk = named(new QRadioButton(QStringLiteral("从我方预付款中扣除")), "rYfk");
    rYh = named(new QRadioButton(QStringLiteral("该单据对我方优惠")), "rYh");
    rQk = named(new QRadioButton(QStringLiteral("该单据我方欠款")), "rQk");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    QVBoxLayout* inner =
        differenceDialog(this, QStringLiteral("付款金额小于该单据欠款金额，"),
                         QStringLiteral("请在下面选项中对差额的处理做出选择："), [this] {
                             return rYfk->isChecked()  ? QStringLiteral("yfk")
                                    : rYh->isChecked() ? QStringLiteral("yh")
                                                       : QStringLiteral("qk");
                         });
    for (QRadioButton* r : {rYfk, rYh, rQk}) inner->addWidget(r);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("还款提醒时间：")));
    row->addWidget(tdate);
    inner->addLayout(row);
    connect(rYfk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rYh, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rQk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(true); });
}

void TF_Wlzwghs_Fukuan_Chae2::Activate() {
    dialogResult.clear();
    tdate->setDate(QDate::currentDate());
    tdate->setEnabled(true);
}

TF_WlzwGhs_FuKuan::TF_WlzwGhs_FuKuan(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwGhs_FuKuan"));
    setWindowTitle(QStringLiteral("付款单(供货商)"));
    ghsname = named(new QLabel, "ghsname");
    ghsname->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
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
    LYhzh = named(new QLabel(QStringLiteral("付款账户：")), "LYhzh");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("供货商名称："), ghsname);
    form->addRow(QStringLiteral("欠款金额："), qkje);
    form->addRow(QStringLiteral("付款金额："), tfkje);
    form->addRow(QStringLiteral("单        号："), ldjh);
    form->addRow(QStringLiteral("付款日期："), tdate);
    form->addRow(QStringLiteral("经  办  人："), comUser);
    form->addRow(QStringLiteral("付款方式："), comFkfs);
    form->addRow(LYhzh, comYhzh);
    form->addRow(QStringLiteral("附加说明："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    QPushButton* prin = button(buttons, "btnPrin", QStringLiteral("打印(F8)"));
    setMainButton(ok);
    auto* group =
        new QGroupBox(QStringLiteral("将会自动补齐差额的单据(说明：此处只对采购单进行差额处理)"));
    grid = named(new DataGrid, "cxGrid1");
    F_DataModule->NamedQuery(QStringLiteral("Q_GhsQk"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_GhsQk")));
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
    connect(ok, &QPushButton::clicked, this, &TF_WlzwGhs_FuKuan::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(prin, &QPushButton::clicked, this, &TF_WlzwGhs_FuKuan::btnPrinClick);
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { btnPrinClick(); });
    connect(tdate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        ldjh->setText(GetNextBillNoForDate(QStringLiteral("jxc_ghsfk"), QStringLiteral("gf_sn"),
                                           QStringLiteral("GF"),
                                           d.toString(QStringLiteral("yyyy-MM-dd"))));
    });
    connect(comFkfs, &QComboBox::activated, this, [this](int i) {
        if (GetComboKey(comFkfs, i) != kExtraItemKey) return;
        comFkfs->setCurrentIndex(-1);
        callerTag = QStringLiteral("fk");
        if (!F_Fkfs) F_Fkfs = new TF_Fkfs();
        ShowModal(F_Fkfs);
        callerTag.clear();
        fillMethods(F_Fkfs->chosenName);
    });
    connect(comYhzh, &QComboBox::activated, this, [this](int i) {
        if (GetComboKey(comYhzh, i) != kExtraItemKey) return;
        comYhzh->setCurrentIndex(-1);
        callerTag = QStringLiteral("fk");
        if (!F_Yhzh) F_Yhzh = new TF_Yhzh();
        ShowModal(F_Yhzh);
        callerTag.clear();
        fillAccounts();
    });
}

void TF_WlzwGhs_FuKuan::fillAccounts() {
    FillKeyedCombo(comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                   QStringLiteral("yh_sn"), QStringLiteral("id"), kNewAccount);
    comYhzh->setCurrentIndex(comYhzh->count() > 1 ? 1 : -1);
}

void TF_WlzwGhs_FuKuan::fillMethods(const QString& select) {
    FillKeyedCombo(comFkfs, QStringLiteral("jxc_fkfs"), QStringLiteral("fk_name"),
                   QStringLiteral("fk_sn"), QStringLiteral("id"), kNewMethod);
    if (select.isEmpty())
        comFkfs->setCurrentIndex(comFkfs->count() > 1 ? 1 : -1);
    else
        comFkfs->setCurrentIndex(comFkfs->findText(select));
}

void TF_WlzwGhs_FuKuan::Activate() {
    const AccountSide& side = SupplierSide();
    ghsname->setText(GetFirstValue(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"),
                                   {currentSupplierCode}));
    const double owed = OwedAmount(side, currentSupplierCode, currentBillNo);
    qkje->setText(MoneyText(owed));
    // Preset with the exact amount owed: accepting it closes the receipt without a dialog.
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
        GetNextBillNo(QStringLiteral("jxc_ghsfk"), QStringLiteral("gf_sn"), QStringLiteral("GF")));
    tnote->clear();
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"),
                        QStringLiteral("where u_cg<>0 and u_name<>'' and u_name is not null"),
                        QString());
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    fillMethods(QString());
    fillAccounts();
    Params p;
    const QString sql = OpenItemsSql(side, &p, currentSupplierCode);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsQk"), sql, p);
}

void TF_WlzwGhs_FuKuan::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_GhsQk"))->clear();
    BaseWindow::done(r);
}

void TF_WlzwGhs_FuKuan::btnOKClick() {
    const AccountSide& side = SupplierSide();
    CollectionInput in;
    in.partnerSn = currentSupplierCode;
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
    in.warehouseName = warehouseName;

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
        const QString d = MoneyText(RoundMoney(owed - in.amount));
        dialogResult.clear();
        if (!in.billNo.isEmpty()) {
            if (!F_Wlzwghs_Fukuan_Chae2) F_Wlzwghs_Fukuan_Chae2 = new TF_Wlzwghs_Fukuan_Chae2();
            F_Wlzwghs_Fukuan_Chae2->rYfk->setText(captions.value(0));
            F_Wlzwghs_Fukuan_Chae2->rYh->setText(captions.value(1));
            F_Wlzwghs_Fukuan_Chae2->rQk->setText(captions.value(2));
            F_Wlzwghs_Fukuan_Chae2->rQk->setChecked(true);
            ShowModal(F_Wlzwghs_Fukuan_Chae2);
            in.reminderDate =
                F_Wlzwghs_Fukuan_Chae2->tdate->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            if (!F_WlzwGhs_Fukuan_Chae) F_WlzwGhs_Fukuan_Chae = new TF_WlzwGhs_Fukuan_Chae();
            F_WlzwGhs_Fukuan_Chae->rHx->setText(QStringLiteral("对我方欠款") + d +
                                                QStringLiteral("元进行核销"));
            F_WlzwGhs_Fukuan_Chae->rQk->setText(QStringLiteral("我方欠款") + d +
                                                QStringLiteral("元"));
            F_WlzwGhs_Fukuan_Chae->rHx->setEnabled(SpreadWriteOffAllowed(side, in.partnerSn));
            F_WlzwGhs_Fukuan_Chae->rQk->setChecked(true);
            ShowModal(F_WlzwGhs_Fukuan_Chae);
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

void TF_WlzwGhs_FuKuan::btnPrinClick() {
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars = PaymentVoucherVariables(
        currentSupplierCode, ldjh->text(), comFkfs->currentText(), tnote->text(),
        comUser->currentText(), curAdminName, tfkje->value());
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), QLatin1Char('\'') + it.value() + QLatin1Char('\''));
    report.preview(this);
}

}  // namespace jxc
