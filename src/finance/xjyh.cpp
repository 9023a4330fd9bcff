/*
 * Builds the cash and bank window and its deposit, withdrawal and transfer dialogs. The upper grid
 * lists the accounts and the lower one the journal of the current account; a click on an account,
 * the period row and the query button all lead to queryJournal, which also records the heading for
 * the journal print. A dialog gathers its boxes into a CashMovement, hands it to a posting
 * function and closes only when that is saved, after which the window reads the balances again.
 * The dialogs are kept in globals between openings, so their Activate has to clear the last entry.
 */
#include "xjyh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "amount_box.h"
#include "cash_voucher.h"
#include "datagrid.h"
#include "datamodule.h"
#include "finance_widgets.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "skins.h"
#include "xjyh_logic.h"
#include "yhzh.h"

namespace jxc {

TF_Xjyh* F_Xjyh = nullptr;
TF_Xjyh_Jk* F_Xjyh_Jk = nullptr;
TF_Xjyh_Ck* F_Xjyh_Ck = nullptr;
TF_Xjyh_Zz* F_Xjyh_Zz = nullptr;

using account_widgets::button;
using account_widgets::named;
using namespace finance_widgets;

namespace {

// Year, month and day at fixed width, so that texts in this form sort as their dates do.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QLabel* hint(const QString& text) {
    auto* l = new QLabel(text);
    Skins::setTone(l, TextTone::Accent);
    return l;
}

// Today's movement of the amount as the dialog's boxes give it, with the keys of the
// handler and the accounts (toAccount: a transfer's account paying in, else none).
CashMovement typedMovement(double amount, const QComboBox* account, const QComboBox* toAccount,
                           const QComboBox* user, const QLineEdit* note) {
    // Names and keys travel together: the posting reads an account's or handler's present name by
    // its key and falls back on the text when there is no key. The operator is not set here;
    // journalRow then puts in curAdminName.
    CashMovement m;
    m.date = today();
    m.account = account->currentText();
    m.accountSn = CurrentComboKey(account);
    if (toAccount) {
        m.toAccount = toAccount->currentText();
        m.toAccountSn = CurrentComboKey(toAccount);
    }
    m.amount = amount;
    m.handlerName = user->currentText();
    m.handlerSn = CurrentComboKey(user);
    m.note = note->text();
    return m;
}

}  // namespace

// One form serves both directions. The deposit flag chooses the object name, title, labels and
// hint here, and later the posting function and the voucher, so a new difference between the two
// belongs on deposit_ and not in the subclasses.
TF_Xjyh_Move::TF_Xjyh_Move(bool deposit, QWidget* parent) : BaseWindow(parent), deposit_(deposit) {
    setObjectName(deposit ? QStringLiteral("F_Xjyh_Jk") : QStringLiteral("F_Xjyh_Ck"));
    const QString word = deposit ? QStringLiteral("进款") : QStringLiteral("出款");
    setWindowTitle(word);
    comYhzh = named(new QComboBox, "comYhzh");
    tje = named(new AmountBox, "tje");
    // A negative amount reaches the save, which refuses it with its own message.
    tje->setMinimum(-tje->maximum());
    comUser = named(new QComboBox, "comUser");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(100);
    auto* form = new QFormLayout;
    form->addRow(word + QStringLiteral("账户："), comYhzh);
    form->addRow(word + QStringLiteral("金额："), tje);
    form->addRow(QStringLiteral("经  办  人："), comUser);
    form->addRow(QStringLiteral("备        注："), tnote);
    form->addRow(hint(deposit ? QStringLiteral("(进款：如还款，转款等款项收入的项目。)")
                              : QStringLiteral("(出款：如借款，转款等款项支出的项目。)")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加(F5)"));
    QPushButton* print = button(buttons, "btnPrint", QStringLiteral("打印(F4)"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    setMainButton(add);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TF_Xjyh_Move::btnAddClick);
    connect(print, &QPushButton::clicked, this, &TF_Xjyh_Move::btnPrintClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Refills both lists, since accounts and handlers may have changed since the last opening, and
// empties the note and the amount, which the reused dialog would otherwise still show.
void TF_Xjyh_Move::Activate() {
    FillAccounts(comYhzh);
    FillHandlers(comUser);
    tnote->clear();
    tje->setValue(0);
}

// F4 is handled here and goes no further; any other key is left to BaseWindow.
void TF_Xjyh_Move::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        btnPrintClick();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// An amount that ReadTypedAmount does not accept ends the method before anything is posted. After
// a refusal by the posting the dialog stays open with its entries, so that they can be corrected
// and added again.
void TF_Xjyh_Move::btnAddClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    const CashMovement m = typedMovement(amount, comYhzh, nullptr, comUser, tnote);
    if (Saved(this, [&] { return deposit_ ? PostDeposit(m) : PostWithdrawal(m); })) accept();
}

// Builds the voucher from what the boxes show and posts nothing itself, so it can be used before
// the movement is added. The names are the box texts, not read again by key as they are when
// posting.
void TF_Xjyh_Move::btnPrintClick() {
    const QString account = comYhzh->currentText();
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    PreviewCashVoucher(
        deposit_ ? DepositVoucher(account, amount, comUser->currentText(), tnote->text())
                 : WithdrawalVoucher(account, amount, comUser->currentText(), tnote->text()),
        this);
}

TF_Xjyh_Zz::TF_Xjyh_Zz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Xjyh_Zz"));
    setWindowTitle(QStringLiteral("转账"));
    comYhzh = named(new QComboBox, "comYhzh");
    comYhzh2 = named(new QComboBox, "comYhzh2");
    tje = named(new AmountBox, "tje");
    // A negative amount reaches the save, which refuses it with its own message.
    tje->setMinimum(-tje->maximum());
    comUser = named(new QComboBox, "comUser");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("转出账户："), comYhzh);
    form->addRow(QStringLiteral("转入账户："), comYhzh2);
    form->addRow(QStringLiteral("出款金额："), tje);
    form->addRow(QStringLiteral("经  办  人："), comUser);
    form->addRow(QStringLiteral("备        注："), tnote);
    form->addRow(hint(QStringLiteral("(出款：如借款，转款等款项支出的项目。)")));
    QPushButton* add = layOutDialog(form, "btnAdd", QStringLiteral("增加(F5)"), "btnExit",
                                    QStringLiteral("退出(Esc)"));
    connect(add, &QPushButton::clicked, this, &TF_Xjyh_Zz::btnAddClick);
}

// Both account boxes get the same list, so the same account can be chosen twice; PostTransfer
// refuses that.
void TF_Xjyh_Zz::Activate() {
    FillAccounts(comYhzh);
    FillAccounts(comYhzh2);
    FillHandlers(comUser);
    tnote->clear();
    tje->setValue(0);
}

void TF_Xjyh_Zz::btnAddClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    // The order of the two account boxes sets the direction: comYhzh pays out and comYhzh2
    // receives. Exchanged, they would turn the transfer round.
    const CashMovement m = typedMovement(amount, comYhzh, comYhzh2, comUser, tnote);
    if (Saved(this, [&] { return PostTransfer(m); })) accept();
}

TF_Xjyh::TF_Xjyh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Xjyh"));
    setWindowTitle(QStringLiteral("财务报表管理--现金银行"));
    auto* bar = new QHBoxLayout;
    QPushButton* ck = button(bar, "btnCk", QStringLiteral("出款"));
    QPushButton* jk = button(bar, "btnJk", QStringLiteral("进款"));
    QPushButton* zz = button(bar, "btnZz", QStringLiteral("银行转账"));
    QPushButton* qcjz = button(bar, "btnQcjz", QStringLiteral("期初建账"));
    QPushButton* print = button(bar, "btnPrint", QStringLiteral("打印"));
    QPushButton* quit = button(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();

    grid1_ = named(new DataGrid, "cxGrid1");
    // The grid is tied to its rows by the name Q_Xjyh1 alone: OpenXjyhAccounts opens the query of
    // that name later, so the two names must stay the same. Emptying it here drops rows left from
    // an earlier use.
    F_DataModule->NamedQuery(QStringLiteral("Q_Xjyh1"))->clear();
    grid1_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Xjyh1")));
    grid1_->addColumn(QStringLiteral("yh_name"), QStringLiteral("项目名称"), 150);
    grid1_->addColumn(QStringLiteral("yh_zje"), QStringLiteral("累计金额"), 120, YuanColumn());
    grid1_->addColumn(QStringLiteral("yh_note"), QStringLiteral("附加说明"), 220);
    grid1_->setFooter(QStringLiteral("yh_zje"), FooterItem::Sum(true));

    // The callback hands the period row the same query as the button and F2. It also sets tdate1
    // and tdate2, which Activate and queryJournal rely on.
    auto* filter = PeriodRow(this, &tdate1, &tdate2, [this] { queryJournal(); });
    // No signal of this box is connected here, so a newly chosen handler takes effect with the
    // next query.
    comUser = named(new QComboBox, "comUser");
    filter->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    filter->addWidget(comUser);
    QPushButton* query = button(filter, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* printMx = button(filter, "btnPrintMx", QStringLiteral("打印明细(F3)"));
    filter->addStretch();
    lTitle = named(new QLabel, "lTitle");
    lTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));

    grid2_ = named(new DataGrid, "cxGrid2");
    // Bound by name like the upper grid; OpenXjyhJournal fills Q_Xjyh2.
    F_DataModule->NamedQuery(QStringLiteral("Q_Xjyh2"))->clear();
    grid2_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Xjyh2")));
    grid2_->addColumn(QStringLiteral("xj_rq"), QStringLiteral("日期"), 90);
    grid2_->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130);
    grid2_->addColumn(QStringLiteral("xj_dlx"), QStringLiteral("单据类型"), 100);
    grid2_->addColumn(QStringLiteral("xj_je"), QStringLiteral("金额"), 100, YuanColumn());
    grid2_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 80);
    grid2_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商/客户"), 140);
    grid2_->addColumn(QStringLiteral("xj_note"), QStringLiteral("备注"), 200);
    grid2_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid2_->setFooter(1, FooterItem::Count());
    grid2_->setFooter(QStringLiteral("xj_je"), FooterItem::Sum());

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    // Stretch 1 here against 2 for the journal grid: of 600 pixels to share, about 200 go to the
    // accounts and 400 to the journal.
    lay->addWidget(grid1_, 1);
    lay->addLayout(filter);
    lay->addWidget(lTitle);
    lay->addWidget(grid2_, 2);
    resize(900, 640);

    connect(ck, &QPushButton::clicked, this, [this] {
        // Made at the first click and kept for later ones. It has no parent, so Qt does not delete
        // it together with this window.
        if (!F_Xjyh_Ck) F_Xjyh_Ck = new TF_Xjyh_Ck();
        openDialog(F_Xjyh_Ck);
    });
    connect(jk, &QPushButton::clicked, this, [this] {
        if (!F_Xjyh_Jk) F_Xjyh_Jk = new TF_Xjyh_Jk();
        openDialog(F_Xjyh_Jk);
    });
    connect(zz, &QPushButton::clicked, this, [this] {
        if (!F_Xjyh_Zz) F_Xjyh_Zz = new TF_Xjyh_Zz();
        openDialog(F_Xjyh_Zz);
    });
    connect(qcjz, &QPushButton::clicked, this, &TF_Xjyh::btnQcjzClick);
    connect(print, &QPushButton::clicked, this, &TF_Xjyh::printAccounts);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_Xjyh::queryJournal);
    connect(printMx, &QPushButton::clicked, this, &TF_Xjyh::printJournal);
    // The view emits clicked for the mouse, not for moving through the rows with the arrow keys;
    // after that, F2 or the query button lists the journal.
    connect(grid1_->view(), &QAbstractItemView::clicked, this, [this] { queryJournal(); });
}

// The order matters: queryJournal comes last because it reads the period, the handler and the
// current account row, which the steps before it set.
void TF_Xjyh::Activate() {
    SetThisMonth(tdate1, tdate2);
    FillHandlers(comUser, kAllEmployees);
    OpenXjyhAccounts();
    // With no accounts there is no row to make current, and currentAccount then gives an empty
    // name.
    if (grid1_->rowCount() > 0) grid1_->setCurrentRow(grid1_->firstRow());
    queryJournal();
}

void TF_Xjyh::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        queryJournal();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        printJournal();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

QString TF_Xjyh::currentAccount() const {
    const int row = grid1_->currentRow();
    return row < 0 ? QString() : grid1_->value(row, QStringLiteral("yh_name")).toString();
}

// Reads the account, handler and period once, so that the heading, the query and the title above
// the grid all describe the same choice.
void TF_Xjyh::queryJournal() {
    const QString account = currentAccount();
    const QString handler = comUser->currentText();
    const QString from = DateText(tdate1), to = DateText(tdate2);
    // The heading and the query that fills the grid are handed over together, so that the print is
    // headed by what was listed. The lambda captures the locals by reference and therefore must
    // not be kept beyond this call.
    journalHeading_.record(
        ReportHeading::OfPeriod(from, to,
                                {{QStringLiteral("title"), DetailsHeading(account)},
                                 {QStringLiteral("subtitle"), QStringLiteral("经办人：") + handler},
                                 {QStringLiteral("uName"), handler}}),
        [&] { OpenXjyhJournal(account, from, to, handler); });
    lTitle->setText(DetailsHeading(account));
}

// After a movement the balances are read again, the same account kept current.
void TF_Xjyh::openDialog(BaseWindow* dialog) {
    // Taken before the reload, which replaces the rows; the name, not the row number, finds the
    // account again afterwards.
    const QString account = currentAccount();
    ShowModal(dialog);
    OpenXjyhAccounts();
    // When the account is no longer listed under that name, the first row becomes current; an
    // empty list is left without one.
    if (!grid1_->locate(QStringLiteral("yh_name"), account) && grid1_->rowCount() > 0)
        grid1_->setCurrentRow(grid1_->firstRow());
}

// The opening dialog works on the accounts themselves, so the list is read again after it. Unlike
// openDialog, this returns to the first row and does not look up the account that was current.
void TF_Xjyh::btnQcjzClick() {
    if (!F_Yhzh) F_Yhzh = new TF_Yhzh();
    ShowModal(F_Yhzh);
    OpenXjyhAccounts();
    if (grid1_->rowCount() > 0) grid1_->setCurrentRow(grid1_->firstRow());
}

void TF_Xjyh::printAccounts() {
    if (grid1_->rowCount() == 0) return;
    // These texts repeat the column captions given to addColumn in the constructor; change a
    // caption in both places.
    PreviewGridList(
        grid1_,
        {QStringLiteral("项目名称"), QStringLiteral("累计金额"), QStringLiteral("附加说明")},
        {{QStringLiteral("title"), QStringLiteral("现金及银行存款")}}, this);
}

void TF_Xjyh::printJournal() {
    // Headed with the query that listed the rows, whatever the boxes show now.
    PreviewGridList(grid2_,
                    {QStringLiteral("日期"), QStringLiteral("单据号"), QStringLiteral("单据类型"),
                     QStringLiteral("备注"), QStringLiteral("金额"), QStringLiteral("经办人"),
                     QStringLiteral("供货商/客户")},
                    journalHeading_.texts(), this);
}

}  // namespace jxc
