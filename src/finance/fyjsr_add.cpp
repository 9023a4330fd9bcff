/*
 * Takes in one expense or income entry and keeps the list of types such entries can have. The two
 * entry dialogs share one class whose income_ flag sets the captions, the types offered and the
 * kind saved. Choosing the extra item of the type box opens the type list, and callerTag tells
 * that list which dialog it serves; the list then refills that dialog's type box through the
 * global pointers. Amounts and names are gathered here, while SaveFeeEntry and AddFeeType decide
 * whether they are accepted.
 */
#include "fyjsr_add.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "amount_box.h"
#include "cash_voucher.h"
#include "datagrid.h"
#include "datamodule.h"
#include "finance_widgets.h"
#include "fyjsr_logic.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Fyjsr_Add* F_Fyjsr_Add = nullptr;
TF_Fyjsr_Add1* F_Fyjsr_Add1 = nullptr;
TF_Fylx* F_Fylx = nullptr;

using account_widgets::button;
using account_widgets::named;
using namespace finance_widgets;

// Builds both variants from the one flag, which stays fixed for the dialog's life. The field
// values are not set here but in Activate, since the same object is shown again for later entries.
TF_Fyjsr_Entry::TF_Fyjsr_Entry(bool income, QWidget* parent) : BaseWindow(parent), income_(income) {
    setObjectName(income ? QStringLiteral("F_Fyjsr_Add1") : QStringLiteral("F_Fyjsr_Add"));
    setWindowTitle(income ? QStringLiteral("增加收入") : QStringLiteral("增加费用"));
    comLx = named(new QComboBox, "comLx");
    tje = named(new AmountBox, "tje");
    // A negative amount reaches the save, which refuses it with its own message.
    tje->setMinimum(-tje->maximum());
    comUser = named(new QComboBox, "comUser");
    comYhzh = named(new QComboBox, "comYhzh");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(50);
    RefuseQuoteCharacters(tnote);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称："), comLx);
    form->addRow(income ? QStringLiteral("收入金额：") : QStringLiteral("费用金额："), tje);
    form->addRow(QStringLiteral("经办人："), comUser);
    form->addRow(income ? QStringLiteral("收入账户：") : QStringLiteral("付款账户："), comYhzh);
    form->addRow(QStringLiteral("备注："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加(F5)"));
    QPushButton* print = button(buttons, "btnPrint", QStringLiteral("打印(F4)"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    setMainButton(add);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TF_Fyjsr_Entry::btnAddClick);
    connect(print, &QPushButton::clicked, this, &TF_Fyjsr_Entry::btnPrintClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // "增加新类型": the type list, which refills this box when a type is added or deleted.
    connect(comLx, &QComboBox::activated, this, [this](int i) {
        // activated reports only a choice by the user, so the selections made by fillTypes never
        // open the type list. Ordinary types need no action and return here.
        if (i < 0 || GetComboKey(comLx, i) != kExtraItemKey) return;
        // The extra item is deselected first. If the list is closed without a change, the box
        // stays without a selection, and a save is refused until a type is chosen.
        comLx->setCurrentIndex(-1);
        // The tag has to be set before ShowModal, because the type list reads it on activation and
        // for each add or delete. It is cleared after the list has closed so that it doesn't
        // outlast the call.
        callerTag = income_ ? QStringLiteral("add1") : QStringLiteral("add");
        if (!F_Fylx) F_Fylx = new TF_Fylx();
        ShowModal(F_Fylx);
        callerTag.clear();
    });
}

void TF_Fyjsr_Entry::fillTypes(const QString& select) {
    // Only types of this dialog's direction are loaded: fy_fx is 1 for income and 0 for expenses.
    FillKeyedComboWhere(comLx, QStringLiteral("jxc_fylx"), QStringLiteral("fy_lx"),
                        QStringLiteral("id"), QStringLiteral("id"), QStringLiteral("where fy_fx=?"),
                        QStringLiteral("增加新类型"), {income_ ? 1 : 0});
    const int found = select.isEmpty() ? -1 : comLx->findText(select);
    // Index 0 is the extra item, so it never counts as found. With types A and B at 1 and 2,
    // selecting "B" gives 2 and an unknown or empty name gives 1; with no types the count is 1 and
    // nothing is selected.
    comLx->setCurrentIndex(found > 0 ? found : (comLx->count() > 1 ? 1 : -1));
}

// Reloads the boxes at each activation, so types, accounts and employees changed meanwhile appear,
// and clears what the last entry left in the reused dialog.
void TF_Fyjsr_Entry::Activate() {
    fillTypes();
    FillAccounts(comYhzh);
    FillHandlers(comUser);
    tnote->clear();
    tje->setValue(0);
}

void TF_Fyjsr_Entry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        btnPrintClick();
        return;
    }
    // Only F4 is handled here; other keys, among them the F5 and Esc named on the buttons, go on
    // to the base window.
    BaseWindow::keyPressEvent(event);
}

// Gathers the fields into a FeeEntry and closes the dialog only if the save succeeds. An amount
// that can't be read stops it before anything else is looked at.
void TF_Fyjsr_Entry::btnAddClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    const int user = comUser->currentIndex();
    FeeEntry e;
    e.income = income_;
    e.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The extra item is no type.
    const int lx = comLx->currentIndex();
    e.type = lx >= 0 && GetComboKey(comLx, lx) != kExtraItemKey ? comLx->currentText() : QString();
    e.amount = amount;
    // Key and name are both handed over: the key identifies the employee, while SaveFeeEntry tests
    // the name to see whether a handler was chosen.
    e.handlerSn = user >= 0 ? GetComboKey(comUser, user) : QString();
    e.handlerName = comUser->currentText();
    e.account = comYhzh->currentText();
    e.accountSn = CurrentComboKey(comYhzh);
    e.note = tnote->text();
    if (Saved(this, [&] { return SaveFeeEntry(e); })) accept();
}

// Previews a voucher from the fields as they stand and writes nothing, so the entry still has to
// be added separately.
void TF_Fyjsr_Entry::btnPrintClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    PreviewCashVoucher(FeeEntryVoucher(income_, comLx->currentText(), comYhzh->currentText(),
                                       amount, comUser->currentText(), tnote->text()),
                       this);
}

TF_Fylx::TF_Fylx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Fylx"));
    setWindowTitle(QStringLiteral("类型"));
    grid_ = named(new DataGrid, "cxGrid1");
    F_DataModule->NamedQuery(QStringLiteral("Q_Fylx"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Fylx")));
    grid_->addColumn(QStringLiteral("fy_lx"), QStringLiteral("类型名称"), 160);
    grid_->addColumn(QStringLiteral("fy_note"), QStringLiteral("附加说明"), 220);
    tlx = named(new QLineEdit, "tlx");
    tlx->setMaxLength(64);
    RefuseQuoteCharacters(tlx);
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(128);
    RefuseQuoteCharacters(tnote);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类型名称："), tlx);
    form->addRow(QStringLiteral("附加说明："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* dele = button(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid_, 1);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(420, 400);
    connect(add, &QPushButton::clicked, this, &TF_Fylx::btnAddClick);
    connect(dele, &QPushButton::clicked, this, &TF_Fylx::btnDeleClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TF_Fylx::income() const {
    return callerTag == QLatin1String("add1");
}

// Finds the dialog whose type box needs a refill. The result is null when the tag names neither
// dialog, so callers test it before use.
TF_Fyjsr_Entry* TF_Fylx::opener() const {
    if (callerTag == QLatin1String("add")) return F_Fyjsr_Add;
    if (callerTag == QLatin1String("add1")) return F_Fyjsr_Add1;
    return nullptr;
}

void TF_Fylx::Activate() {
    tlx->clear();
    tnote->clear();
    OpenFeeTypes(income());
}

// QDialog ends both accept and reject through done, so clearing the query here covers either way
// of closing.
void TF_Fylx::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Fylx"))->clear();
    BaseWindow::done(r);
}

// Three outcomes leave the typed text in place: a database error, a refusal, and a name with
// nothing left to store. Only a stored type refreshes the lists and clears the fields.
void TF_Fylx::btnAddClick() {
    FeeTypeResult result;
    try {
        result = AddFeeType(income(), tlx->text(), tnote->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (!result.refusal.isEmpty()) {
        Prompt::Info(result.refusal, this);
        return;
    }
    if (result.storedName.isEmpty()) return;
    OpenFeeTypes(income());
    // The stored name is passed on instead of the typed one, because trimming and cleaning may
    // have changed it and the type box is searched for the exact text.
    if (TF_Fyjsr_Entry* entry = opener()) entry->fillTypes(result.storedName);
    tlx->clear();
    tnote->clear();
}

void TF_Fylx::btnDeleClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该类型信息吗！"), this)) return;
    DeleteFeeType(grid_->value(row, QStringLiteral("id")).toInt());
    OpenFeeTypes(income());
    // No name is passed, since the deleted type may be the one that was selected; the box goes to
    // the first remaining type.
    if (TF_Fyjsr_Entry* entry = opener()) entry->fillTypes();
}

}  // namespace jxc
