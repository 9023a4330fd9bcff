/*
 * Takes the payment for the sale on the counter and posts it. On opening, the payment dialog
 * copies the amount due from the counter window; from then on each change of mode, amount or
 * rounding ends in refreshChange(), which works out the change again from the boxes in view. The
 * small rounding dialog checks its entry and hands it back through applyRounding(). post() reads
 * the same boxes once more, writes the sale, closes the dialog, prints if the settings ask for it,
 * and starts the counter on a new sale.
 */
#include "posxs_fk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

#include "amount_box.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "posset_logic.h"
#include "posxs.h"
#include "posxs_print.h"
#include "prompt.h"
#include "retail_widgets.h"
#include "skins.h"

namespace jxc {

using retail_widgets::named;

TF_Posxs_Fk* F_Posxs_Fk = nullptr;
TF_Posxs_Ml* F_Posxs_Ml = nullptr;

namespace {

// Every button of the payment dialog. Enter presses no button here (it shows the change),
// so an amount just typed is never lost to a button.
QPushButton* button(QBoxLayout* row, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    row->addWidget(b);
    return b;
}

// Fixed two decimals with a point, whatever the system locale: 5 becomes "5.00".
QString amountText(double v) {
    return QString::number(v, 'f', 2);
}

// The modes as their buttons name them, in the order of CounterPayMode.
struct ModeEntry {
    CounterPayMode mode;
    const char* button;
    const char* name;
    // Joined to the name only on the button; the mode label shows the name alone.
    const char* key;
};
const ModeEntry kModes[] = {
    {CounterPayMode::Cash, "btnXj", "现金", "(F6)"},
    {CounterPayMode::BankCard, "btnYhk", "银行卡", "(F7)"},
    {CounterPayMode::Voucher, "btnDjq", "代金券", "(F8)"},
    {CounterPayMode::Combined, "btnLh", "联合结账", "(F9)"},
};

// Index into both kModes and modeButtons_. This holds only while the enumerators count up from 1
// in the order of the table: the first mode gives 0, the fourth 3. A new mode needs its table row
// in the same place.
int modeIndex(CounterPayMode mode) {
    return static_cast<int>(mode) - 1;
}

}  // namespace

TF_Posxs_Fk::TF_Posxs_Fk(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Posxs_Fk"));
    setWindowTitle(QStringLiteral("付款"));
    lblYfje = named(new QLabel, "lblYfje");
    lblYfje->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px"));
    Skins::setTone(lblYfje, TextTone::Alert);
    lblMode = named(new QLabel, "lblMode");
    lblMode->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px"));
    Skins::setTone(lblMode, TextTone::Accent);
    edtFkje = named(new AmountBox, "edtFkje");
    edtYhk = named(new AmountBox, "edtYhk");
    edtDjq = named(new AmountBox, "edtDjq");
    edtMlje = named(new QLineEdit, "edtMlje");
    // Rounding and change are results, not entries: the first is set through applyRounding(), the
    // second by refreshChange().
    edtMlje->setReadOnly(true);
    edtZlje = named(new QLineEdit, "edtZlje");
    edtZlje->setReadOnly(true);
    edtNote = named(new QLineEdit, "edtNote");
    edtNote->setMaxLength(32);
    chkPrint = named(new QCheckBox(QStringLiteral("打印小票：")), "chkPrint");
    // Shows the print setting without letting the cashier alter it; post() goes by the settings,
    // not by this box.
    chkPrint->setEnabled(false);
    spnCopies = named(new QSpinBox, "spnCopies");
    spnCopies->setRange(1, 9);
    spnCopies->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("付款方式："), lblMode);
    form->addRow(QStringLiteral("应付金额："), lblYfje);
    form->addRow(QStringLiteral("付款金额："), edtFkje);
    // The card and voucher rows share one widget so that setMode() can show or hide both, labels
    // included, with a single call.
    combinedRows_ = new QWidget;
    auto* combined = new QFormLayout(combinedRows_);
    combined->setContentsMargins(0, 0, 0, 0);
    combined->addRow(QStringLiteral("银 行  卡："), edtYhk);
    combined->addRow(QStringLiteral("代 金  券："), edtDjq);
    form->addRow(combinedRows_);
    form->addRow(QStringLiteral("抹零金额："), edtMlje);
    form->addRow(QStringLiteral("找零金额："), edtZlje);
    form->addRow(QStringLiteral("单据备注："), edtNote);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(chkPrint);
    printRow->addWidget(spnCopies);
    printRow->addWidget(new QLabel(QStringLiteral("份")));
    printRow->addStretch();
    form->addRow(printRow);

    // The mode buttons act as one switch: the active one stays down.
    auto* modes = new QHBoxLayout;
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->setExclusive(true);
    for (const ModeEntry& m : kModes) {
        QPushButton* b =
            button(modes, m.button, QString::fromUtf8(m.name) + QString::fromLatin1(m.key));
        b->setCheckable(true);
        modeGroup->addButton(b);
        modeButtons_[modeIndex(m.mode)] = b;
        const CounterPayMode mode = m.mode;
        // Connected to clicked, which setChecked() doesn't emit, so setMode() can press the button
        // itself without being called again.
        connect(b, &QPushButton::clicked, this, [this, mode] { setMode(mode); });
    }
    auto* buttons = new QHBoxLayout;
    QPushButton* round = button(buttons, "btnMl", QStringLiteral("抹零(F3)"));
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* quit = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(modes);
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(round, &QPushButton::clicked, this, &TF_Posxs_Fk::openRounding);
    connect(ok, &QPushButton::clicked, this, [this] { post(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // The change follows what the boxes show: every text typed, an amount or not, and
    // every amount the dialog puts in.
    for (AmountBox* box : {edtFkje, edtYhk, edtDjq}) {
        box->setDecimals(2);  // money at the counter is in whole fen
        connect(box->editor(), &QLineEdit::textChanged, this, [this] { refreshChange(); });
        connect(box, &AmountBox::valueChanged, this, [this] { refreshChange(); });
    }
}

void TF_Posxs_Fk::Activate() {
    // While this is set, refreshChange() does nothing. Without it, the setValue() calls below
    // would work out the change from a half-filled dialog.
    filling_ = true;
    due_ = F_Posxs ? F_Posxs->total() : 0;
    lblYfje->setText(F_Posxs ? F_Posxs->totalText() : QString());
    rounding_ = 0;
    edtMlje->setText(amountText(0));
    edtZlje->setText(amountText(0));
    edtYhk->setValue(0);
    edtDjq->setValue(0);
    // The amount paid starts as the exact total, the common case, which agrees with the change of
    // 0.00 written above.
    edtFkje->setValue(due_);
    edtNote->clear();
    PosPrintSettings s;
    // Unchecked as well when the settings can't be loaded, the case in which post() prints nothing
    // either.
    chkPrint->setChecked(LoadPosPrintSettings(&s) && s.printAfterPayment);
    setMode(CounterPayMode::Cash);
    // Cleared only after setMode(), which would otherwise refresh the change too.
    filling_ = false;
    edtFkje->setFocus();
    // With the text selected, the first digit typed replaces the suggested amount.
    edtFkje->selectAll();
}

QPushButton* TF_Posxs_Fk::modeButton(CounterPayMode mode) const {
    return modeButtons_[modeIndex(mode)];
}

// Buttons and function keys both end here. Checking the button releases the previous one through
// the exclusive group.
void TF_Posxs_Fk::setMode(CounterPayMode mode) {
    mode_ = mode;
    modeButton(mode)->setChecked(true);
    lblMode->setText(QString::fromUtf8(kModes[modeIndex(mode)].name));
    combinedRows_->setVisible(mode == CounterPayMode::Combined);
    // The mode decides which boxes count, so the change has to be worked out again even though no
    // amount was touched.
    if (!filling_) refreshChange();
}

void TF_Posxs_Fk::applyRounding(double rounding) {
    rounding_ = rounding;
    edtMlje->setText(amountText(rounding));
    edtFkje->setValue(RoundMoney(due_ - rounding));
    // Called outright rather than left to the box's signal: rounding_ has changed even if the box
    // already held the new amount.
    refreshChange();
}

void TF_Posxs_Fk::openRounding() {
    // Created on first use and kept; its Activate() resets it for the next opening.
    if (!F_Posxs_Ml) F_Posxs_Ml = new TF_Posxs_Ml;
    ShowModal(F_Posxs_Ml);
}

// Fills p from the boxes the mode shows and returns false at the first one that holds no valid
// amount, so p may be partly filled then and must not be used. With tell the cashier is told what
// is wrong; without it the check is silent, as needed while he is still typing.
bool TF_Posxs_Fk::readShownAmounts(CounterPayment* p, bool tell) {
    const struct {
        AmountBox* box;
        const char* name;
        double* amount;
    } boxes[] = {{edtFkje, "付款金额", &p->paid},
                 {edtYhk, "银行卡", &p->bankCard},
                 {edtDjq, "代金券", &p->voucher}};
    // Hidden boxes keep their text, so their amounts are zeroed here: after 50, 30 and 20 in
    // combined mode, a switch to cash reads 50, 0 and 0.
    p->paid = p->bankCard = p->voucher = 0;
    // The single modes read just the first entry of the table, so edtFkje has to stay first: it
    // takes the amount for cash, card and voucher alike.
    const int shown = mode_ == CounterPayMode::Combined ? 3 : 1;
    for (int i = 0; i < shown; ++i) {
        const QString name = QString::fromUtf8(boxes[i].name);
        const bool read = tell
                              ? ReadTypedAmount(this, boxes[i].box, name, boxes[i].amount)
                              : boxes[i].box->readAmount({.name = name}, boxes[i].amount).isEmpty();
        if (!read) return false;
    }
    return true;
}

void TF_Posxs_Fk::refreshChange() {
    if (filling_) return;
    CounterPayment p;
    // An unreadable amount blanks the change, so that the figure for an earlier entry doesn't stay
    // on view.
    edtZlje->setText(
        readShownAmounts(&p, false)
            ? amountText(CounterChange(mode_, due_, p.paid, p.bankCard, p.voucher, rounding_))
            : QString());
}

// Returns true once the sale is written, even if the receipt then fails. Before that, every way
// out returns false and leaves the dialog open with its entries.
bool TF_Posxs_Fk::post() {
    if (!F_Posxs) return false;
    refreshChange();
    CounterPayment p;
    if (!readShownAmounts(&p, true)) return false;
    p.billNo = F_Posxs->billNo();
    p.memberCardNo = F_Posxs->memberNo();
    p.ckSn = F_Posxs->warehouseKey();
    p.userSn = F_Posxs->guideKey();
    p.mode = mode_;
    p.rounding = rounding_;
    p.note = edtNote->text();
    // The clock is read once, so date and time belong together even when the sale is posted at
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    p.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    p.time = now.time().toString(QStringLiteral("hh:mm:ss"));
    if (const QString why = CounterPaymentRefusal(p); !why.isEmpty()) {
        Prompt::Info(why, this);
        return false;
    }
    try {
        PostCounterSale(p);
    } catch (const DbError& e) {
        // Nothing was written: the counter keeps its sale and member.
        Prompt::Error(e.message(), this);
        return false;
    }
    accept();
    // The receipt after the commit: a failure is reported, the sale stays posted.
    PosPrintSettings s;
    if (LoadPosPrintSettings(&s) && s.printAfterPayment) {
        const QString why = PrintCounterReceipt(p.billNo, s);
        // The payment dialog is already closed here, so the message belongs to the counter window.
        if (!why.isEmpty()) Prompt::Info(why, F_Posxs);
    }
    // Comes last: it moves the counter off the posted sale, and no error path above may do that.
    F_Posxs->setInitValue();
    return true;
}

void TF_Posxs_Fk::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // F2 selects cash as well as F6, the key named on the button.
        case Qt::Key_F2:
        case Qt::Key_F6:
            setMode(CounterPayMode::Cash);
            return;
        case Qt::Key_F7:
            setMode(CounterPayMode::BankCard);
            return;
        case Qt::Key_F8:
            setMode(CounterPayMode::Voucher);
            return;
        case Qt::Key_F9:
            setMode(CounterPayMode::Combined);
            return;
        case Qt::Key_F3:
            openRounding();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The amount box has taken what was typed; Enter shows the change, as leaving
            // the box does, and opens or posts nothing (F3 rounds, F5 posts).
            refreshChange();
            event->accept();
            return;
        default:
            break;
    }
    BaseWindow::keyPressEvent(event);
}

TF_Posxs_Ml::TF_Posxs_Ml(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Posxs_Ml"));
    setWindowTitle(QStringLiteral("抹零操作"));
    lblXfje = named(new QLabel, "lblXfje");
    edtMlje = named(new AmountBox, "edtMlje");
    // Six characters are enough for 999.99.
    edtMlje->setMaxChars(6);
    edtMlje->setDecimals(2);
    // A negative entry reaches apply(), which refuses it with its own message.
    edtMlje->setMinimum(-999.99);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("消费金额："), lblXfje);
    form->addRow(QStringLiteral("抹零金额："), edtMlje);
    QPushButton* ok = layOutDialog(form, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Posxs_Ml::apply);
    // Enter applies, as F5 and 确定 do.
    setEnterButton(ok);
}

void TF_Posxs_Ml::Activate() {
    lblXfje->setText(F_Posxs_Fk ? F_Posxs_Fk->lblYfje->text() : QString());
    // Starts at zero each time, not at the rounding already in force.
    edtMlje->setValue(0);
    edtMlje->setFocus();
    edtMlje->selectAll();
}

void TF_Posxs_Ml::apply() {
    if (!F_Posxs_Fk) return;
    double rounding = 0;
    if (const QString why = edtMlje->readAmount({.name = QStringLiteral("抹零金额")}, &rounding);
        !why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    // Judged against the full amount due, not against what the payment box holds, which an earlier
    // rounding may have lowered.
    const QString why = LoggedInRoundingRefusal(rounding, F_Posxs_Fk->due());
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        edtMlje->setFocus();
        return;
    }
    F_Posxs_Fk->applyRounding(rounding);
    accept();
}

}  // namespace jxc
