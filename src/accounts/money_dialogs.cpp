/*
 * Takes a collection or payment from the choice of scope to the posting, for whichever account
 * side the config names. MoneyModeDialog decides between one bill and a spread over the partner's
 * bills, and passes that on through currentBillNo, empty for a spread. MoneyDialog copies it on
 * Activate, presets the amount owed and posts on OK. When the amount entered leaves a difference
 * to settle, one of the two difference dialogs is shown first and answers through the shared
 * dialogResult: "yfk", "yh" or "qk", or empty when cancelled.
 */
#include "money_dialogs.h"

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

#include "account_widgets.h"
#include "amount_box.h"
#include "collection_logic.h"
#include "datagrid.h"
#include "fkfs.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "money_display.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "prompt.h"
#include "report.h"
#include "skins.h"
#include "yhzh.h"

namespace jxc {

namespace {

// These are captions only: the handler knows the entry by kExtraItemKey, so a stored method or
// account with the same text is not mistaken for it.
const QString kNewMethod = QStringLiteral("新增付款方式.....");
const QString kNewAccount = QStringLiteral("新增付款账户.....");

using account_widgets::button;
using account_widgets::named;

// The group "差额处理选项" with its two lines of text; the caller adds the options to
// *inner, then finishDifferenceDialog() lays it out.
QGroupBox* differenceGroup(const QString& first, const QString& second, QVBoxLayout** inner) {
    auto* group = new QGroupBox(QStringLiteral("差额处理选项"));
    *inner = new QVBoxLayout(group);
    (*inner)->addWidget(new QLabel(first));
    (*inner)->addWidget(new QLabel(second));
    return group;
}

// "确定(F5)" and "取消(Esc)" under the group; OK sets dialogResult by choose().
void finishDifferenceDialog(BaseWindow* w, QGroupBox* group, std::function<QString()> choose) {
    QPushButton* ok = w->layOutDialog(group, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                      QStringLiteral("取消(Esc)"));
    // The answer is set before accept(), so the caller finds it when ShowModal returns. Cancel
    // leaves dialogResult untouched, which is why it has to be empty when the dialog opens. choose
    // is captured by value because the click comes long after this function has returned.
    QObject::connect(ok, &QPushButton::clicked, w, [w, choose] {
        dialogResult = choose();
        w->accept();
    });
}

}  // namespace

MoneyModeDialog::MoneyModeDialog(const Config& config, QWidget* parent)
    : BaseWindow(parent), billOnEveryShow_(config.billOnEveryShow) {
    setObjectName(QLatin1String(config.objectName));
    setWindowTitle(config.title);
    auto* group = new QGroupBox(config.group);
    auto* inner = new QVBoxLayout(group);
    rZd = named(new QRadioButton(config.spread), "rZd");
    rBill = named(new QRadioButton(config.bill), config.billName);
    inner->addWidget(rZd);
    inner->addWidget(rBill);
    rBill->setChecked(true);
    QPushButton* ok = layOutDialog(group, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    // currentBillNo must be cleared before the money dialog opens, since MoneyDialog::Activate
    // copies it to learn whether one bill or a spread is meant. With rBill checked the number set
    // by the opener stays. This dialog accepts only after openMoneyDialog returns; hideWhileOpen
    // takes it off the screen meanwhile.
    connect(ok, &QPushButton::clicked, this, [this, hideFirst = config.hideWhileOpen] {
        if (hideFirst) hide();
        if (rZd->isChecked()) currentBillNo.clear();
        openMoneyDialog();
        accept();
    });
}

// Without billOnEveryShow the option chosen last time stays checked.
void MoneyModeDialog::Activate() {
    if (billOnEveryShow_) rBill->setChecked(true);
}

SpreadDifferenceDialog::SpreadDifferenceDialog(const Config& config, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(QLatin1String(config.objectName));
    setWindowTitle(QStringLiteral("差额处理"));
    rWriteOff = named(new QRadioButton(config.writeOff), config.writeOffName);
    rQk = named(new QRadioButton(config.owing), "rQk");
    QVBoxLayout* inner = nullptr;
    QGroupBox* group = differenceGroup(config.firstLine, config.secondLine, &inner);
    inner->addWidget(rWriteOff);
    inner->addWidget(rQk);
    finishDifferenceDialog(this, group, [this] {
        return rWriteOff->isChecked() ? QStringLiteral("yh") : QStringLiteral("qk");
    });
    rQk->setChecked(true);
}

// Only the answer is reset here; MoneyDialog::btnOKClick puts the selection back to rQk before
// each show.
void SpreadDifferenceDialog::Activate() {
    dialogResult.clear();
}

OneBillDifferenceDialog::OneBillDifferenceDialog(const Config& config, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(QLatin1String(config.objectName));
    setWindowTitle(QStringLiteral("差额处理"));
    rYfk = named(new QRadioButton(config.prepayment), "rYfk");
    rYh = named(new QRadioButton(QStringLiteral("该单据对我方优惠")), "rYh");
    rQk = named(new QRadioButton(QStringLiteral("该单据我方欠款")), "rQk");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    QVBoxLayout* inner = nullptr;
    QGroupBox* group = differenceGroup(
        config.firstLine, QStringLiteral("请在下面选项中对差额的处理做出选择："), &inner);
    for (QRadioButton* r : {rYfk, rYh, rQk}) inner->addWidget(r);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("还款提醒时间：")));
    row->addWidget(tdate);
    inner->addLayout(row);
    // A reminder date belongs to an amount still owed, so it can be edited only under rQk. These
    // handlers listen to clicked, which a setChecked from code does not emit; Activate therefore
    // enables the date itself when it selects rQk.
    connect(rYfk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rYh, &QRadioButton::clicked, this, [this] { tdate->setEnabled(false); });
    connect(rQk, &QRadioButton::clicked, this, [this] { tdate->setEnabled(true); });
    finishDifferenceDialog(this, group, [this] {
        return rYfk->isChecked()  ? QStringLiteral("yfk")
               : rYh->isChecked() ? QStringLiteral("yh")
                                  : QStringLiteral("qk");
    });
}

void OneBillDifferenceDialog::Activate() {
    dialogResult.clear();
    tdate->setDate(QDate::currentDate());
    tdate->setEnabled(true);
    rQk->setChecked(true);
}

MoneyDialog::MoneyDialog(const Config& config, QWidget* parent)
    : BaseWindow(parent), config_(config) {
    setObjectName(QLatin1String(config.objectName));
    setWindowTitle(config.title);
    const QString& word = config.word;
    partnerName = named(new QLabel, config.nameLabel);
    partnerName->setStyleSheet(QStringLiteral("font-weight: bold"));
    Skins::setTone(partnerName, TextTone::Accent);
    qkje = named(new QLabel, "qkje");
    Skins::setTone(qkje, TextTone::Alert);
    tfkje = named(new AmountBox, "tfkje");
    // Typed as the operator means it, of either sign; the save refuses what is no amount.
    tfkje->setMinimum(-kAmountLimit);
    tfkje->setMaxChars(8);
    ldjh = named(new QLabel, "ldjh");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    comUser = named(new QComboBox, "comUser");
    comFkfs = named(new QComboBox, "comFkfs");
    comYhzh = named(new QComboBox, "comYhzh");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(32);
    LYhzh = named(new QLabel(word + QStringLiteral("账户：")), "LYhzh");
    auto* form = new QFormLayout;
    form->addRow(config.partnerCaption, partnerName);
    form->addRow(QStringLiteral("欠款金额："), qkje);
    form->addRow(word + QStringLiteral("金额："), tfkje);
    form->addRow(QStringLiteral("单        号："), ldjh);
    form->addRow(word + QStringLiteral("日期："), tdate);
    form->addRow(QStringLiteral("经  办  人："), comUser);
    form->addRow(word + QStringLiteral("方式："), comFkfs);
    form->addRow(LYhzh, comYhzh);
    form->addRow(QStringLiteral("附加说明："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    QPushButton* prin = button(buttons, "btnPrin", QStringLiteral("打印(F8)"));
    setMainButton(ok);
    auto* group = new QGroupBox(config.gridCaption);
    grid = named(new DataGrid, "cxGrid1");
    // The named query outlives the dialog, so rows left in it are dropped before the grid is
    // attached.
    F_DataModule->NamedQuery(config.query)->clear();
    grid->setModel(F_DataModule->NamedQuery(config.query));
    grid->addColumn(QStringLiteral("djh"), QStringLiteral("单据编号"), 130);
    for (const auto& [f, c] : {std::pair{"yfje", "应付金额"}, std::pair{"sfje", "实付金额"},
                               std::pair{"yhje", "优惠金额"}, std::pair{"wfje", "欠款金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 90, ColumnKind::Money());
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->setFooter(0, FooterItem::Count(QStringLiteral("单据数量:")));
    // The open amount, the last column, is what the operator collects or pays against.
    grid->keepAllColumnsShown();
    (new QVBoxLayout(group))->addWidget(grid);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(group, 1);
    resize(520, 560);
    connect(ok, &QPushButton::clicked, this, &MoneyDialog::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(prin, &QPushButton::clicked, this, &MoneyDialog::btnPrinClick);
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { btnPrinClick(); });
    // The document number follows the date: each change fetches the next number for the new day,
    // replacing the one shown.
    connect(tdate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        const AccountSide& side = config_.side();
        ldjh->setText(GetNextBillNoForDate(side.payTable, side.payNo, side.payPrefix,
                                           d.toString(QStringLiteral("yyyy-MM-dd"))));
    });
    // The "新增…" item at the end of a box opens the window that adds one; the box is read
    // again afterwards (the list may have changed).
    const auto onNewItem = [this](QComboBox* box, std::function<void()> open,
                                  std::function<void()> refill) {
        // activated comes only from the user's choice, so the setCurrentIndex calls here and in
        // the refill cannot open the window again.
        connect(box, &QComboBox::activated, this, [this, box, open, refill](int i) {
            if (GetComboKey(box, i) != kExtraItemKey) return;
            // The entry must not stay selected, because btnOKClick posts the box's current text as
            // the method or account.
            box->setCurrentIndex(-1);
            // The tag is set only while the opened window is running, and emptied before the box
            // is refilled.
            callerTag = config_.callerTag;
            open();
            callerTag.clear();
            refill();
        });
    };
    onNewItem(
        comFkfs,
        [] {
            if (!F_Fkfs) F_Fkfs = new TF_Fkfs();
            ShowModal(F_Fkfs);
        },
        // The method double-clicked there is chosen.
        [this] {
            // F_Fkfs exists by now, because the open step before this one creates it. An empty
            // chosenName makes fillMethods fall back to its default entry, which
            // noMethodWhenNoneChosen then takes away again.
            fillMethods(F_Fkfs->chosenName);
            if (config_.noMethodWhenNoneChosen && F_Fkfs->chosenName.isEmpty())
                comFkfs->setCurrentIndex(-1);
        });
    onNewItem(
        comYhzh,
        [] {
            if (!F_Yhzh) F_Yhzh = new TF_Yhzh();
            ShowModal(F_Yhzh);
        },
        [this] { fillAccounts(); });
}

void MoneyDialog::fillAccounts() {
    FillKeyedCombo(comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                   QStringLiteral("yh_sn"), QStringLiteral("id"), kNewAccount);
    comYhzh->setCurrentIndex(comYhzh->count() > 1 ? 1 : -1);
}

// A name given in select is looked up by its text. If it is not in the list, findText returns -1
// and the box is left with nothing selected.
void MoneyDialog::fillMethods(const QString& select) {
    FillKeyedCombo(comFkfs, QStringLiteral("jxc_fkfs"), QStringLiteral("fk_name"),
                   QStringLiteral("fk_sn"), QStringLiteral("id"), kNewMethod);
    if (select.isEmpty())
        comFkfs->setCurrentIndex(comFkfs->count() > 1 ? 1 : -1);
    else
        comFkfs->setCurrentIndex(comFkfs->findText(select));
}

void MoneyDialog::Activate() {
    const AccountSide& side = config_.side();
    // Partner and bill are copied once, so the saving and the voucher keep to what the dialog
    // shows even if the shared variables change while it is open.
    partnerSn_ = *config_.partnerCode;
    billNo_ = currentBillNo;
    const QString& code = partnerSn_;
    // Table and column names cannot be bound as parameters, so they are joined in from the side's
    // definition; the partner's code is bound.
    partnerName->setText(GetFirstValue(
        QStringLiteral("select ") + side.partnerName + QStringLiteral(" from ") +
            side.partnerTable + QStringLiteral(" where ") + side.partnerKey + QStringLiteral("=?"),
        {code}));
    const double owed = OwedAmount(side, code, billNo_);
    // Shown as the amount box beside it shows amounts.
    qkje->setText(MoneyDisplayYuan(owed));
    // Preset with the exact amount owed: accepting it closes the bill without a dialog.
    tfkje->setValue(owed);
    // Just the exact values "0" and "False" hide the account row; anything else, an empty setting
    // included, shows it.
    const bool accounts =
        !(cashBankOn == QLatin1String("0") || cashBankOn == QLatin1String("False"));
    LYhzh->setVisible(accounts);
    comYhzh->setVisible(accounts);
    {
        // Setting the date would otherwise fire dateChanged and fetch a number for the day, only
        // for it to be replaced just below.
        const QSignalBlocker block(tdate);
        tdate->setDate(QDate::currentDate());
    }
    ldjh->setText(GetNextBillNo(side.payTable, side.payNo, side.payPrefix));
    tnote->clear();
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"), config_.userFilter,
                        QString());
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    fillMethods(QString());
    fillAccounts();
    // OpenItemsSql fills p while it builds the text, so it needs a statement of its own: inside
    // the call below, p might be read before it was filled. It is given the partner but not
    // billNo_, so the grid lists the partner's open items even when a single bill is being
    // settled.
    Params p;
    const QString sql = OpenItemsSql(side, &p, code);
    F_DataModule->OpenNamedQuery(config_.query, sql, p);
}

// Accept and reject both pass through here, so the bills of one partner are not left in the query
// for the next opening.
void MoneyDialog::done(int r) {
    F_DataModule->NamedQuery(config_.query)->clear();
    BaseWindow::done(r);
}

// Shared by saving and printing. On a refusal it shows the reason, returns the focus to the box
// and gives false, and the caller must stop without using *amount.
bool MoneyDialog::readAmount(double* amount) {
    const AccountSide& side = config_.side();
    // An empty or unreadable amount is no amount above 0.
    NumberField field{.name = side.amountName, .notNumberText = side.nonPositive};
    if (const QString r = tfkje->readAmount(field, amount); !r.isEmpty()) {
        Prompt::Info(r, this);
        tfkje->setFocus();
        return false;
    }
    return true;
}

void MoneyDialog::btnOKClick() {
    const AccountSide& side = config_.side();
    CollectionInput in;
    in.partnerSn = partnerSn_;
    in.billNo = billNo_;
    if (!readAmount(&in.amount)) return;
    in.number = ldjh->text();
    in.date = tdate->date().toString(QStringLiteral("yyyy-MM-dd"));
    // With nothing selected there is no key to read, so the code is passed on empty.
    in.userSn =
        comUser->currentIndex() < 0 ? QString() : GetComboKey(comUser, comUser->currentIndex());
    in.userName = comUser->currentText();
    in.method = comFkfs->currentText();
    in.account = comYhzh->currentText();
    in.accountSn =
        comYhzh->currentIndex() < 0 ? QString() : GetComboKey(comYhzh, comYhzh->currentIndex());
    in.note = tnote->text();
    // The side decides whether a spread collection's journal names it.
    in.warehouseName = warehouseName;
    in.warehouseSn = warehouseSn;

    // The handler and the amount first, as if the difference were settled.
    in.choice = QStringLiteral("qk");
    if (const QString r = CollectionRefusal(side, in); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    // The "qk" above served only the check. The choice stays empty unless the amounts differ and
    // the operator picks one.
    in.choice.clear();
    // The amount owed is read again and not taken from the label, so a change since the dialog
    // opened counts in the comparison.
    const double owed = OwedAmount(side, in.partnerSn, in.billNo);
    if (NeedsDifferenceChoice(owed, in.amount)) {
        dialogResult.clear();
        if (!in.billNo.isEmpty()) {
            // The captions come in the order yfk, yh, qk and depend on the signed difference: 100
            // owed and 80 entered gives 20, while 120 entered gives -20. A caption the list lacks
            // becomes an empty text.
            const QStringList captions = DifferenceCaptions(side, owed - in.amount);
            OneBillDifferenceDialog* dlg = oneBillDialog();
            dlg->rYfk->setText(captions.value(0));
            dlg->rYh->setText(captions.value(1));
            dlg->rQk->setText(captions.value(2));
            dlg->rQk->setChecked(true);
            ShowModal(dlg);
            // The date is passed on under every choice, also when the box was disabled; in.choice
            // tells which treatment was picked.
            in.reminderDate = dlg->tdate->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            // The rounded difference is set between the two halves of each option's text, so 100
            // owed and 80 entered puts 20 into both.
            const QString d = MoneyText(RoundMoney(owed - in.amount));
            SpreadDifferenceDialog* dlg = spreadDialog();
            dlg->rWriteOff->setText(config_.spreadBefore.value(0) + d +
                                    config_.spreadAfter.value(0));
            dlg->rQk->setText(config_.spreadBefore.value(1) + d + config_.spreadAfter.value(1));
            dlg->rWriteOff->setEnabled(SpreadWriteOffAllowed(side, in.partnerSn));
            // Needed after the line above: a radio button can be disabled and still be checked, so
            // a write-off selected earlier would otherwise be returned although it is not allowed
            // now.
            dlg->rQk->setChecked(true);
            ShowModal(dlg);
        }
        // Cancelling the difference dialog cancels only this save; the money dialog stays open
        // with its entries.
        if (dialogResult.isEmpty()) return;
        in.choice = dialogResult;
    }
    if (!Prompt::Ask(
            QStringLiteral(
                "单据保存后不能修改，是否确认保存？\n\n管理员可以在往来账目中删除错误的单据！"),
            this))
        return;
    // If the posting fails, its message is shown and the dialog stays open with everything
    // entered, so the operator can try again. It closes only after PostCollection has returned
    // normally.
    try {
        PostCollection(side, in);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

// Prints from what the dialog shows at the moment and posts nothing, so the voucher can be
// previewed before saving. The amount must pass the same reading as for a save, but neither
// CollectionRefusal nor the difference choice is consulted.
void MoneyDialog::btnPrinClick() {
    double amount = 0;
    if (!readAmount(&amount)) return;
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars =
        config_.voucher(partnerSn_, ldjh->text(), comFkfs->currentText(), tnote->text(),
                        comUser->currentText(), curAdminName, amount);
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), ReportText(it.value()));
    report.preview(this);
}

}  // namespace jxc
