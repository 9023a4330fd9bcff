/*
 * Runs the dialogs that add or change a goods reminder and the one that moves a bill's collection
 * reminder date. For goods, a shared base builds the fields, and its OK handler resolves the goods
 * name, gathers the fields into a GoodsReminder, checks it and passes it to the subclass's
 * store(). Activate() fills each dialog as it opens, so the row, the bill number or the
 * handed-over goods code must be set before it is shown. A DbError while saving is shown as a
 * message and leaves the dialog open with its entries.
 */
#include "sjtxgl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "datamodule.h"
#include "globals.h"
#include "goods7_panel.h"
#include "keyedcombo.h"
#include "name_match_logic.h"
#include "panel_over.h"
#include "prompt.h"
#include "taken_box_choice.h"

namespace jxc {

TF_Sjtxgl_Add* F_Sjtxgl_Add = nullptr;
TF_Sjtxgl_Modi* F_Sjtxgl_Modi = nullptr;
TF_Sjtxgl_Modi1* F_Sjtxgl_Modi1 = nullptr;

namespace {

using account_widgets::named;

QDateEdit* dateBox(const char* name) {
    auto* d = named(new QDateEdit, name);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// Exit is wired to reject() here, but the OK button is returned unconnected, so the caller has to
// connect it to its own handler.
QPushButton* okAndExit(QDialog* dialog, QVBoxLayout* lay) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("确定(F5)")), "btnOK");
    auto* quit = named(new QPushButton(QStringLiteral("退出(Esc)")), "btnExit");
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    lay->addLayout(buttons);
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

}  // namespace

SjtxglGoodsDialog::SjtxglGoodsDialog(const QString& title, QWidget* parent) : BaseWindow(parent) {
    setWindowTitle(title);
    tname = named(new QLineEdit, "tname");
    goodsBox_.attach(tname);
    auto* list = named(new QPushButton(QStringLiteral("...")), "btnGoods");
    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(new QLabel(QStringLiteral("提醒商品：")));
    goodsRow->addWidget(tname, 1);
    goodsRow->addWidget(list);

    tnote = named(new QPlainTextEdit, "tnote");
    comFs = named(new QComboBox, "comFs");
    // The order of these entries is data: the index plus one is the reminder's kind, so the weekly
    // entry at index 2 is kind 3. Reordering them would change what showKindPanel() shows and what
    // is saved.
    comFs->addItems({QStringLiteral("提醒一次"), QStringLiteral("每日提醒"),
                     QStringLiteral("每周提醒"), QStringLiteral("每月提醒")});
    comDx = named(new QComboBox, "comDx");
    tdate = dateBox("tdate");
    datePanel_ = new QWidget;
    auto* dl = new QHBoxLayout(datePanel_);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("提醒时间：")));
    dl->addWidget(tdate);
    dl->addStretch();
    weekPanel_ = new QWidget;
    auto* wl = new QHBoxLayout(weekPanel_);
    wl->setContentsMargins(0, 0, 0, 0);
    const char* days[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    // The position in weekdays carries the day number less one: index 0 is Monday, day 1, and
    // index 6 is Sunday, day 7.
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(days[i]));
        c->setObjectName(QStringLiteral("cWeek%1").arg(i + 1));
        weekdays << c;
        wl->addWidget(c);
    }
    dayPanel_ = new QWidget;
    auto* ml = new QHBoxLayout(dayPanel_);
    ml->setContentsMargins(0, 0, 0, 0);
    comDay = named(new QComboBox, "comDay");
    // Days are padded to two digits, "01" to "31", and the index is the day less one. Saving and
    // loading use the index, not the text.
    for (int d = 1; d <= 31; ++d)
        comDay->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    ml->addWidget(new QLabel(QStringLiteral("提醒时间：")));
    ml->addWidget(comDay);
    ml->addWidget(new QLabel(QStringLiteral("日")));
    ml->addStretch();

    auto* settings = new QGroupBox(QStringLiteral("提醒设置"));
    auto* form = new QFormLayout(settings);
    form->addRow(QStringLiteral("提醒内容："), tnote);
    form->addRow(QStringLiteral("提醒方式："), comFs);
    form->addRow(QStringLiteral("提醒对象："), comDx);
    form->addRow(datePanel_);
    form->addRow(weekPanel_);
    form->addRow(dayPanel_);

    goodsPanel = new GoodsListPanel(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(goodsRow);
    lay->addWidget(settings);
    QPushButton* ok = okAndExit(this, lay);
    setMainButton(ok);
    // The goods list hangs over the dialog from the goods box.
    // F5 and Esc stay the dialog's (save, close) while the list is shown.
    new PanelOver(goodsPanel, this, PanelSide::Below, tname);

    connect(ok, &QPushButton::clicked, this, &SjtxglGoodsDialog::btnOKClick);
    connect(list, &QPushButton::clicked, this, [this] {
        goodsPanel->open();
        goodsPanel->show();
    });
    // textEdited comes from the user's typing and not from setText(), so filling the box in code
    // does not pop the list up.
    connect(tname, &QLineEdit::textEdited, this, [this](const QString& text) {
        goodsPanel->filterBy(text);
        goodsPanel->show();
    });
    connect(goodsPanel, &GoodsListPanel::taken, this,
            [this](const QString& sn, const QString& name) { goodsBox_.take(sn, name); });
    // This signal comes only when the index changes, and index 0 is already current by now. Each
    // Activate() therefore calls showKindPanel() itself; otherwise a first opening at index 0
    // would leave all three schedule panels showing.
    connect(comFs, &QComboBox::currentIndexChanged, this, &SjtxglGoodsDialog::showKindPanel);
}

// Refilling drops the earlier selection and ends on the first entry, so a dialog that wants
// another target must select it after this call.
void SjtxglGoodsDialog::fillTargets() {
    FillKeyedCombo(comDx, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                   QStringLiteral("a_sn"), QStringLiteral("id"), QStringLiteral("全体人员"));
    comDx->setCurrentIndex(0);
}

// Kind 1 shows the date, 3 the weekdays and 4 the day of the month. Kind 2, daily, needs no
// further setting and shows none of them.
void SjtxglGoodsDialog::showKindPanel() {
    const int kind = comFs->currentIndex() + 1;
    datePanel_->setVisible(kind == 1);
    weekPanel_->setVisible(kind == 3);
    dayPanel_->setVisible(kind == 4);
}

// Date, weekdays and day of the month are filled in whatever the kind, hidden panels included, so
// a reader must go by kind to know which applies. Tuesday and Friday checked give weekdays 2 and
// 5, and index 14 in the day box gives day 15. With no target selected the reminder is for
// everyone.
GoodsReminder SjtxglGoodsDialog::reminder(const QString& goodsSn) const {
    GoodsReminder r;
    r.goodsSn = goodsSn;
    r.target =
        comDx->currentIndex() >= 0 ? GetComboKey(comDx, comDx->currentIndex()) : kRemindEveryone;
    r.kind = comFs->currentIndex() + 1;
    r.date = tdate->date();
    for (int i = 0; i < weekdays.size(); ++i)
        if (weekdays[i]->isChecked()) r.weekdays << i + 1;
    r.monthDay = comDay->currentIndex() + 1;
    r.note = tnote->toPlainText();
    return r;
}

void SjtxglGoodsDialog::btnOKClick() {
    if (goodsBox_.isEmpty()) {
        Prompt::Info(QStringLiteral("提醒商品必须填写！"), this);
        return;
    }
    QString goodsSn;
    // The typed name has to become a goods code before the reminder is built, as the reminder
    // carries the code and not the name. A false result leaves the dialog open.
    if (!ResolveTakenBox(goodsBox_, GoodsNameLookup(), EmptyBox::Refused, this, &goodsSn)) return;
    const GoodsReminder r = reminder(goodsSn);
    if (const QString refusal = GoodsReminderRefusal(r); !refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    try {
        store(r);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    // Reached only when store() returned without a DbError, so an accepted result tells the opener
    // that the save went through.
    accept();
}

// QDialog sends both accept() and reject() through done(), so this clean-up runs whether the
// dialog is saved or left. Activate() opens the goods list again the next time.
void SjtxglGoodsDialog::done(int result) {
    // Closing the dialog closes the goods list query.
    F_DataModule->NamedQuery(QStringLiteral("Q_Goods7"))->clear();
    goodsPanel->hide();
    BaseWindow::done(result);
}

TF_Sjtxgl_Add::TF_Sjtxgl_Add(QWidget* parent)
    : SjtxglGoodsDialog(QStringLiteral("添加商品提醒"), parent) {
    setObjectName(QStringLiteral("F_Sjtxgl_Add"));
}

void TF_Sjtxgl_Add::Activate() {
    comFs->setCurrentIndex(0);
    showKindPanel();
    // The hand-over is read once, here: the goods item the summary's box named.
    const QString handed = currentGoodsCode;
    // Cleared whoever the caller is, so a code left over from one opening cannot be picked up by a
    // later one.
    currentGoodsCode.clear();
    if (callerTag == QLatin1String("zmhz")) {
        // The account summary has put its goods name, note and date in. The goods item is
        // the one handed over with that name; a name typed there stays typed, and an empty
        // name is no goods item, whatever an earlier opening showed.
        if (!handed.isEmpty() && !tname->text().trimmed().isEmpty())
            goodsBox_.take(handed, tname->text());
        else
            goodsBox_.drop();
    } else {
        tnote->clear();
        goodsBox_.clear();
        tdate->setDate(QDate::currentDate());
    }
    fillTargets();
    goodsPanel->open();
}

void TF_Sjtxgl_Add::store(const GoodsReminder& r) {
    AddGoodsReminder(r);
}

TF_Sjtxgl_Modi::TF_Sjtxgl_Modi(QWidget* parent)
    : SjtxglGoodsDialog(QStringLiteral("修改商品提醒"), parent) {
    setObjectName(QStringLiteral("F_Sjtxgl_Modi"));
}

// The order matters: the targets are refilled and date and note reset first, then the row's values
// are laid over them. What the row does not supply keeps its default, such as today's date for a
// reminder that is not of kind 1.
void TF_Sjtxgl_Modi::Activate() {
    fillTargets();
    tdate->setDate(QDate::currentDate());
    tnote->clear();
    const GoodsReminder r = ReminderOfRow(row);
    // The row's goods item, shown by its name; one no longer found shows none.
    if (row.goodsName.trimmed().isEmpty())
        goodsBox_.clear();
    else
        goodsBox_.take(row.goodsSn, row.goodsName);
    tnote->setPlainText(row.note);
    // The kind is held within the four entries: 3 selects index 2, while 0 would select index 0
    // and 9 index 3.
    comFs->setCurrentIndex(qBound(0, row.kind - 1, 3));
    showKindPanel();
    if (r.kind == 1 && r.date.isValid()) tdate->setDate(r.date);
    // Every box is set, not just the matching ones, so checks from a previously shown row do not
    // remain.
    for (int i = 0; i < weekdays.size(); ++i) weekdays[i]->setChecked(r.weekdays.contains(i + 1));
    // Reverses reminder(): day 15 selects index 14. For other kinds the day box is left as it
    // stands.
    if (r.kind == 4) comDay->setCurrentIndex(r.monthDay - 1);
    // If no entry has the row's target as its key, the selection made by fillTargets() stays.
    for (int i = 0; i < comDx->count(); ++i)
        if (GetComboKey(comDx, i) == r.target) comDx->setCurrentIndex(i);
    goodsPanel->open();
}

void TF_Sjtxgl_Modi::store(const GoodsReminder& r) {
    ModifyGoodsReminder(row.id, r);  // refuses a reminder that is not found
}

TF_Sjtxgl_Modi1::TF_Sjtxgl_Modi1(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Sjtxgl_Modi1"));
    setWindowTitle(QStringLiteral("修改单据提醒时间"));
    auto* group = new QGroupBox(QStringLiteral("单据信息"));
    auto* form = new QFormLayout(group);
    // The labels do not exist yet, so the table holds the addresses of the member pointers and the
    // loop below fills them in. names runs parallel to it: a new label needs an entry at the same
    // position in both, and the loop's count of 8 raised.
    const std::pair<const char*, QLabel**> rows[] = {
        {"单  据  号：", &ldjh}, {"开单日期：", &lrq},   {"客户名称：", &lkh},
        {"应收金额：", &lyfje},  {"实收金额：", &lsfje}, {"优惠金额：", &lyhje},
        {"欠款金额：", &lwfje},  {"原提醒时间：", &lold}};
    const char* names[] = {"ldjh", "lrq", "lkh", "lyfje", "lsfje", "lyhje", "lwfje", "lold"};
    for (int i = 0; i < 8; ++i) {
        *rows[i].second = named(new QLabel, names[i]);
        form->addRow(QString::fromUtf8(rows[i].first), *rows[i].second);
    }
    tdate = dateBox("tdate");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(new QLabel(QStringLiteral("新提醒时间：")));
    newRow->addWidget(tdate, 1);
    lay->addLayout(newRow);
    QPushButton* ok = okAndExit(this, lay);
    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, &TF_Sjtxgl_Modi1::btnOKClick);
}

void TF_Sjtxgl_Modi1::Activate() {
    const CollectionReminderRow r = LoadCollectionReminder(billNo);
    // Taken from the loaded record and not from billNo, so the OK button acts on the bill whose
    // figures are on screen. It is empty when no bill was found.
    shownBill_ = r.billNo;
    ldjh->setText(r.billNo);
    lrq->setText(r.date);
    lkh->setText(r.customer);
    lyfje->setText(MoneyText(r.due));
    lsfje->setText(MoneyText(r.received));
    lyhje->setText(MoneyText(r.discount));
    lwfje->setText(MoneyText(r.open()));
    lold->setText(r.reminder);
    // The new date starts at today; the old one is shown only as text in lold.
    tdate->setDate(QDate::currentDate());
}

// Saves to shownBill_, so a change to billNo while the dialog is open does not move the date to
// another bill.
void TF_Sjtxgl_Modi1::btnOKClick() {
    if (shownBill_.isEmpty()) {
        Prompt::Info(kNoReminderBill, this);
        return;
    }
    try {
        SetCollectionReminder(shownBill_, tdate->date());
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    accept();
}

}  // namespace jxc
