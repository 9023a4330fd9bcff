/*
 * The window lists the accounts held in Q_Yhzh and opens modal dialogs to add an account, change
 * it or set its opening amount. The dialogs hand the typed values to the functions of yhzh_logic,
 * which answer with a refusal text: a filled one is shown and the dialog stays open, an empty one
 * closes it. The dialogs are built at their first use and used again, so each fills its boxes anew
 * in Activate, and the modify and opening dialogs need their code set before they are shown. The
 * list is read again after each dialog and deletion.
 */
#include "yhzh.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "amount_box.h"
#include "datagrid.h"
#include "datamodule.h"
#include "modal.h"
#include "prompt.h"
#include "yhzh_logic.h"

namespace jxc {

// The window creates the three dialogs below without a parent at the first click and keeps them
// here, so whatever they hold, code included, outlasts a closing.
TF_Yhzh* F_Yhzh = nullptr;
TF_Yhzh_Add* F_Yhzh_Add = nullptr;
TF_Yhzh_Modi* F_Yhzh_Modi = nullptr;
TF_Yhzh_Qcjz* F_Yhzh_Qcjz = nullptr;

namespace {
// The box has no parent yet; the form layout it is added to gives it one. The name must be Latin-1
// text, and maxLength counts characters, so 16 Chinese characters fit a limit of 16.
QLineEdit* field(const char* name, int maxLength) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
// The dialog's fields, or false when its amount was refused.
bool inputOf(TF_Yhzh_Edit* w, YhzhInput* in) {
    *in = {w->ttype->text(), w->tname->text(), 0, w->tnote->text()};
    // The amount starts as 0 and is written by ReadTypedAmount alone. The texts go on as typed:
    // trimming and the checks for empty or taken names are left to AddAccount and ModifyAccount.
    return ReadTypedAmount(w, w->tje, QStringLiteral("期初余额"), &in->amount);
}
}  // namespace

TF_Yhzh_Edit::TF_Yhzh_Edit(QWidget* parent) : BaseWindow(parent) {
    ttype = field("ttype", 32);
    tname = field("tname", 16);
    tnote = field("tnote", 64);
    tje = new AmountBox;
    tje->setObjectName(QStringLiteral("tje"));
    tje->setMaxChars(10);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("账户类型："), ttype);
    form->addRow(QStringLiteral("账户名称："), tname);
    form->addRow(QStringLiteral("期初余额："), tje);
    form->addRow(QStringLiteral("备        注："), tnote);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    // saveValue is pure virtual here and must not be called from this constructor; the lambda
    // calls it at the click, when the derived dialog is complete.
    connect(save, &QPushButton::clicked, this, [this] { saveValue(); });
}

TF_Yhzh_Add::TF_Yhzh_Add(QWidget* parent) : TF_Yhzh_Edit(parent) {
    setObjectName(QStringLiteral("F_Yhzh_Add"));
    setWindowTitle(QStringLiteral("增加银行账户"));
}

// Clears what the previous opening left, since the same dialog serves every addition.
void TF_Yhzh_Add::Activate() {
    for (QLineEdit* e : {ttype, tname, tnote}) e->clear();
    tje->setValue(0);
}

void TF_Yhzh_Add::saveValue() {
    YhzhInput in;
    if (!inputOf(this, &in)) return;
    // A refusal leaves the dialog open with all boxes as typed, so that only the refused one needs
    // correcting.
    if (const QString r = AddAccount(in); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_Yhzh_Modi::TF_Yhzh_Modi(QWidget* parent) : TF_Yhzh_Edit(parent) {
    setObjectName(QStringLiteral("F_Yhzh_Modi"));
    setWindowTitle(QStringLiteral("修改银行账户"));
}

// Reads the account named by code, which the caller sets before showing the dialog. The read-only
// state is set both ways at each opening: after an account in use has locked the balance box, the
// next unused one unlocks it.
void TF_Yhzh_Modi::Activate() {
    const YhzhInput in = ReadAccount(code);
    ttype->setText(in.type);
    tname->setText(in.name);
    tje->setValue(in.amount);
    tnote->setText(in.note);
    // The balance of an account in use is shown, not changed: it moves with its rows.
    tje->setReadOnly(AccountInUse(code));
}

void TF_Yhzh_Modi::saveValue() {
    YhzhInput in;
    if (!inputOf(this, &in)) return;
    // ModifyAccount asks again within its transaction whether the account is in use and then
    // leaves yh_zje out. The locked box is therefore not the only guard of the balance: a journal
    // row added while the dialog was open also keeps it from being overwritten.
    if (const QString r = ModifyAccount(code, in); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_Yhzh_Qcjz::TF_Yhzh_Qcjz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Yhzh_Qcjz"));
    setWindowTitle(QStringLiteral("期初金额"));
    lname = new QLabel;
    lname->setObjectName(QStringLiteral("lname"));
    tje = new AmountBox;
    tje->setObjectName(QStringLiteral("tje"));
    tje->setMaxChars(10);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("银行账户："), lname);
    form->addRow(QStringLiteral("期初金额："), tje);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    // SetOpeningAmount makes no check of its own, so this dialog may be opened only after
    // OpeningAmountRefusal came back empty. The amount replaces the stored one and is not added to
    // it: 500 stored and 200 typed leave 200.
    connect(ok, &QPushButton::clicked, this, [this] {
        double amount = 0;
        if (!ReadTypedAmount(this, tje, QStringLiteral("期初金额"), &amount)) return;
        SetOpeningAmount(code, amount);
        accept();
    });
}

// Only the name is read from the account; the amount box starts at 0 and not at the stored
// balance.
void TF_Yhzh_Qcjz::Activate() {
    lname->setText(ReadAccount(code).name);
    tje->setValue(0);
}

TF_Yhzh::TF_Yhzh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Yhzh"));
    setWindowTitle(QStringLiteral("现金银行期初建账"));
    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* modi = button(buttons, "btnModi", QStringLiteral("修改"));
    QPushButton* dele = button(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* qcjz = button(buttons, "btnQcjz", QStringLiteral("期初金额"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // The query is emptied before the grid takes it, so no rows are shown until Activate opens the
    // list.
    F_DataModule->NamedQuery(QStringLiteral("Q_Yhzh"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Yhzh")));
    grid_->addColumn(QStringLiteral("yh_sn"), QStringLiteral("编号"), 70);
    grid_->addColumn(QStringLiteral("yh_type"), QStringLiteral("账户类型"), 110);
    grid_->addColumn(QStringLiteral("yh_name"), QStringLiteral("账户名称"), 120);
    grid_->addColumn(QStringLiteral("yh_zje"), QStringLiteral("期初金额"), 100,
                     ColumnKind::Money(2, QStringLiteral("￥,0.00")));
    grid_->addColumn(QStringLiteral("yh_note"), QStringLiteral("备注"), 150);
    // These footers go by column position: the caption stands under the code and the count under
    // the type, so a column put in front shifts them.
    grid_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    grid_->setFooter(1, FooterItem::Count());
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(grid_, 1);
    resize(640, 380);
    connect(add, &QPushButton::clicked, this, &TF_Yhzh::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_Yhzh::btnModiClick);
    connect(dele, &QPushButton::clicked, this, &TF_Yhzh::btnDeleClick);
    connect(qcjz, &QPushButton::clicked, this, &TF_Yhzh::btnQcjzClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::rowActivated, this, &TF_Yhzh::btnModiClick);
}

void TF_Yhzh::Activate() {
    OpenYhzhList();
}

// Accepting and rejecting a dialog both end in done, so the rows are released whichever way the
// window closes. Q_Yhzh belongs to the data module and would otherwise keep them.
void TF_Yhzh::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Yhzh"))->clear();
    BaseWindow::done(r);
}

// Gives an empty text when no row is current; the button handlers take that as nothing to do.
QString TF_Yhzh::currentCode() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->value(row, QStringLiteral("yh_sn")).toString();
}

void TF_Yhzh::btnAddClick() {
    if (!F_Yhzh_Add) F_Yhzh_Add = new TF_Yhzh_Add();
    ShowModal(F_Yhzh_Add);
    OpenYhzhList();
}

void TF_Yhzh::btnModiClick() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    // Checked before the dialog opens, so that nobody fills it in vain; ModifyAccount refuses the
    // cash account again at saving.
    if (ReadAccount(code).name == kCashAccount) {
        Prompt::Info(QStringLiteral("“现金”不能修改！"), this);
        return;
    }
    if (!F_Yhzh_Modi) F_Yhzh_Modi = new TF_Yhzh_Modi();
    F_Yhzh_Modi->code = code;
    ShowModal(F_Yhzh_Modi);
    OpenYhzhList();
}

void TF_Yhzh::btnDeleClick() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    // The refusal comes before the question, so the user is not asked to confirm a deletion that
    // cannot happen. DeleteAccount repeats the check in its transaction and then leaves the row
    // without a message; the list read afterwards shows it still there.
    if (const QString r = AccountDeleteRefusal(code); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该银行账户吗！"), this)) return;
    DeleteAccount(code);
    OpenYhzhList();
}

void TF_Yhzh::btnQcjzClick() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    // Only journal rows count here, while a deletion is also refused for pending bills and deleted
    // journal rows. The cash account is not excluded: it takes an opening amount as long as no
    // journal row names it.
    if (const QString r = OpeningAmountRefusal(code); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!F_Yhzh_Qcjz) F_Yhzh_Qcjz = new TF_Yhzh_Qcjz();
    F_Yhzh_Qcjz->code = code;
    ShowModal(F_Yhzh_Qcjz);
    OpenYhzhList();
}

}  // namespace jxc
