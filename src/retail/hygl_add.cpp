/*
 * Runs the dialogs for members and for member classes. Each add and modify pair shares a base that
 * builds the form, while the derived dialog fills it in Activate and stores it in saveValue
 * through RunDialogSave. The member form takes its discount from the chosen class, and the extra
 * item of its class list opens the class window, whose choice comes back through chosenClass. The
 * dialogs are kept between uses, so Activate has to set the fields anew each time, and a modify
 * dialog needs its code before it is shown.
 */
#include "hygl_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "hygl_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "posxs_logic.h"
#include "prompt.h"
#include "retail_widgets.h"

namespace jxc {

// Null until the first use, when the opening slot creates the dialog; later openings reuse the
// same object with whatever its widgets last held.
TF_Hygl_Add* F_Hygl_Add = nullptr;
TF_Hygl_Modi* F_Hygl_Modi = nullptr;
TF_Hyfl* F_Hyfl = nullptr;
TF_Hyfl_Add* F_Hyfl_Add = nullptr;
TF_Hyfl_Modi* F_Hyfl_Modi = nullptr;

using retail_widgets::named;

namespace {

// Two fixed decimals with a point in any locale: 0.8 gives "0.80", 1 gives "1.00".
QString discountText(double discount) {
    return QString::number(discount, 'f', 2);
}

}  // namespace

// --- member dialogs ---------------------------------------------------------------------

TF_Hygl_Edit::TF_Hygl_Edit(QWidget* parent) : BaseWindow(parent) {
    thybh = retail_widgets::DigitsField("thybh", kMemberCardLength);
    thyname = retail_widgets::TextField("thyname", kMemberNameLength);
    comHyfl = named(new QComboBox, "comHyfl");
    thlzk = named(new QLineEdit, "thlzk");
    // For display only: input() leaves it out, so the text here never reaches the save. It follows
    // the class.
    thlzk->setReadOnly(true);
    thyjf = retail_widgets::DigitsField("thyjf", kMemberPointsDigits);
    ttele = retail_widgets::TextField("ttele", kMemberTeleLength);
    tnote = retail_widgets::TextField("tnote", kMemberNoteLength);
    chkQx = named(new QCheckBox(QStringLiteral("该会员有截止日期")), "chkQx");
    dtpDqrq = named(new QDateEdit, "dtpDqrq");
    dtpDqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDqrq->setCalendarPopup(true);
    chkStatus = named(new QCheckBox(QStringLiteral("启用该会员卡")), "chkStatus");

    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("会员信息")));
    form->addRow(QStringLiteral("会员编号："), thybh);
    form->addRow(QStringLiteral("会员名称："), thyname);
    form->addRow(QStringLiteral("会员类别："), comHyfl);
    auto* zk = new QHBoxLayout;
    zk->addWidget(thlzk);
    zk->addWidget(new QLabel(QStringLiteral("折")));
    form->addRow(QStringLiteral("会员折扣："), zk);
    form->addRow(QStringLiteral("会员积分："), thyjf);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("备注信息："), tnote);
    auto* end = new QHBoxLayout;
    end->addWidget(chkQx);
    end->addWidget(new QLabel(QStringLiteral("截止日期：")));
    end->addWidget(dtpDqrq);
    form->addRow(end);
    form->addRow(chkStatus);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    // saveValue is resolved at the click, so the one save button of the shared form runs the add
    // or the modify version.
    connect(save, &QPushButton::clicked, this, [this] { saveValue(); });
    // toggled comes only when the state changes. Setting the box to the state it already has
    // leaves the date field as it was, which is why both Activate methods also set its enabled
    // state themselves.
    connect(chkQx, &QCheckBox::toggled, dtpDqrq, &QWidget::setEnabled);
    // activated is sent for a choice by the user and not for setCurrentIndex. So filling the list
    // from code cannot open the class window by accident, but code that selects a class has to see
    // to the discount itself.
    connect(comHyfl, &QComboBox::activated, this, &TF_Hygl_Edit::classChosen);
}

// Refills the list and selects the class with that code; an empty or unlisted code leaves nothing
// selected. The discount text is replaced only if a discount is found, so what the caller put
// there before stays otherwise.
void TF_Hygl_Edit::fillClasses(const QString& classSn) {
    FillKeyedCombo(comHyfl, QStringLiteral("jxc_hyfl"), QStringLiteral("hl_name"),
                   QStringLiteral("hl_sn"), QStringLiteral("id"), QStringLiteral("新增类别....."));
    const int index = classSn.isEmpty() ? -1 : comHyfl->findData(classSn);
    comHyfl->setCurrentIndex(index);
    if (const std::optional<double> zk = MemberClassDiscount(classSn))
        thlzk->setText(discountText(*zk));
}

// An ordinary class only updates the discount text. The extra item is no class, so it is
// deselected at once and starts the detour through the class window.
void TF_Hygl_Edit::classChosen(int index) {
    const QString key = index < 0 ? QString() : GetComboKey(comHyfl, index);
    if (key != kExtraItemKey) {
        if (const std::optional<double> zk = MemberClassDiscount(key))
            thlzk->setText(discountText(*zk));
        return;
    }
    // "新增类别.....": the class window, then the class chosen there.
    comHyfl->setCurrentIndex(-1);
    // Tells the class window who opened it, for as long as it is up; cleared right after, so that
    // the next opening does not inherit it.
    callerTag = callerName();
    if (!F_Hyfl) F_Hyfl = new TF_Hyfl();
    const bool chosen = ShowModal(F_Hyfl) == QDialog::Accepted;
    callerTag.clear();
    // The list is filled again even after a cancel, since classes may have been added, changed or
    // deleted in that window. A cancel leaves no class selected.
    fillClasses(chosen ? F_Hyfl->chosenClass() : QString());
}

// Collects the form as typed, without checking or converting it. The extra item counts as no
// class, like an empty selection. endDate is filled even when the box is off, so a reader has to
// look at hasEndDate first.
MemberInput TF_Hygl_Edit::input() const {
    MemberInput in;
    in.cardNo = thybh->text();
    in.name = thyname->text();
    const int index = comHyfl->currentIndex();
    const QString key = index < 0 ? QString() : GetComboKey(comHyfl, index);
    in.classSn = key == kExtraItemKey ? QString() : key;
    in.points = thyjf->text();
    in.tele = ttele->text();
    in.note = tnote->text();
    in.hasEndDate = chkQx->isChecked();
    in.endDate = dtpDqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    in.enabled = chkStatus->isChecked();
    return in;
}

TF_Hygl_Add::TF_Hygl_Add(QWidget* parent) : TF_Hygl_Edit(parent) {
    setObjectName(QStringLiteral("F_Hygl_Add"));
    setWindowTitle(QStringLiteral("增加会员信息"));
}

void TF_Hygl_Add::Activate() {
    dtpDqrq->setDate(QDate::currentDate());
    chkQx->setChecked(false);
    dtpDqrq->setEnabled(false);
    // Stands until a class supplies its own discount, and remains if there is no class to propose.
    thlzk->setText(QStringLiteral("1"));
    // The first class proposed.
    fillClasses(QString());
    // Index 1 needs at least two items; with a single one the list stays without a selection.
    // classChosen is called by hand because setCurrentIndex does not send activated, and the
    // discount would otherwise not follow.
    if (comHyfl->count() > 1) {
        comHyfl->setCurrentIndex(1);
        classChosen(1);
    }
    chkStatus->setChecked(true);
    for (QLineEdit* e : {thybh, thyname, ttele, tnote}) e->clear();
    thyjf->setText(QStringLiteral("0"));
    thyjf->setEnabled(true);
    thybh->setFocus();
}

void TF_Hygl_Add::saveValue() {
    // The form is read inside the lambda, so it is the state at the time of the save that is
    // stored.
    retail_widgets::RunDialogSave(this, [this] { return AddMember(input()); });
}

TF_Hygl_Modi::TF_Hygl_Modi(QWidget* parent) : TF_Hygl_Edit(parent) {
    setObjectName(QStringLiteral("F_Hygl_Modi"));
    setWindowTitle(QStringLiteral("修改会员信息"));
}

void TF_Hygl_Modi::Activate() {
    const std::optional<StoredMember> m = ReadMember(hySn_);
    if (!m) return;
    thybh->setText(m->input.cardNo);
    thyname->setText(m->input.name);
    thyjf->setText(m->input.points);
    ttele->setText(m->input.tele);
    tnote->setText(m->input.note);
    // The stored discount goes in before fillClasses, which overwrites it if the class has a
    // current one. In the reverse order the stored value would hide the current one.
    thlzk->setText(discountText(m->discount));
    chkStatus->setChecked(m->input.enabled);
    const QDate end = QDate::fromString(m->input.endDate, QStringLiteral("yyyy-MM-dd"));
    chkQx->setChecked(m->input.hasEndDate);
    // A member without an end date, or with one that cannot be read as a date, gets today in the
    // box. Without an end date the box is also greyed.
    dtpDqrq->setDate(m->input.hasEndDate && end.isValid() ? end : QDate::currentDate());
    dtpDqrq->setEnabled(m->input.hasEndDate);
    // The member's class, with its current discount. When no class can be told from his
    // stored name (gone, or shared by classes of which none has his discount), the list
    // shows his stored name greyed and saving keeps his class and discount.
    comHyfl->setPlaceholderText(m->input.classSn.isEmpty() ? m->className : QString());
    fillClasses(m->input.classSn);
    // The points can be edited here only as long as the member has no counter sale.
    thyjf->setEnabled(!MemberHasCounterSale(hySn_));
    thybh->setFocus();
}

void TF_Hygl_Modi::saveValue() {
    // The member is named by hySn_ and not by the card number in the form, so editing that number
    // does not change which member is meant.
    retail_widgets::RunDialogSave(this, [this] { return ModifyMember(hySn_, input()); });
}

// --- classes ------------------------------------------------------------------------------

TF_Hyfl::TF_Hyfl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Hyfl"));
    setWindowTitle(QStringLiteral("会员分类"));
    grid_ = named(new DataGrid, "cxGridHyfl");
    // Empties what an earlier use may have left in the shared query; the classes are read in
    // Activate.
    F_DataModule->NamedQuery(QStringLiteral("Q_Hyfl"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Hyfl")));
    grid_->addColumn(QStringLiteral("hl_sn"), QStringLiteral("编号"), 80);
    grid_->addColumn(QStringLiteral("hl_name"), QStringLiteral("会员类别名称"), 160);
    grid_->addColumn(QStringLiteral("hl_zk"), QStringLiteral("会员折扣"), 80, ColumnKind::Money(2));
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text), name);
        buttons->addWidget(b);
        return b;
    };
    connect(button("btnAdd", QStringLiteral("增加")), &QPushButton::clicked, this,
            &TF_Hyfl::btnAddClick);
    connect(button("btnModi", QStringLiteral("修改")), &QPushButton::clicked, this,
            &TF_Hyfl::btnModiClick);
    connect(button("btnDele", QStringLiteral("删除")), &QPushButton::clicked, this,
            &TF_Hyfl::btnDeleClick);
    QPushButton* ok = button("btnOk", QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, &TF_Hyfl::btnOkClick);
    connect(button("btnExit", QStringLiteral("退出")), &QPushButton::clicked, this,
            &QDialog::reject);
    setMainButton(ok);
    // Activating a row does the same as the OK button: it chooses that class and closes the
    // window.
    connect(grid_, &DataGrid::rowActivated, this, [this] { btnOkClick(); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons);
    resize(420, 360);
}

void TF_Hyfl::Activate() {
    // The window is reused, so the choice of the last opening is dropped before a new one can be
    // made.
    chosen_.clear();
    OpenMemberClasses();
}

QString TF_Hyfl::currentClass() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->value(row, QStringLiteral("hl_sn")).toString();
}

void TF_Hyfl::btnAddClick() {
    if (!F_Hyfl_Add) F_Hyfl_Add = new TF_Hyfl_Add();
    ShowModal(F_Hyfl_Add);
    OpenMemberClasses();
}

void TF_Hyfl::btnModiClick() {
    const QString sn = currentClass();
    if (sn.isEmpty()) return;
    if (!F_Hyfl_Modi) F_Hyfl_Modi = new TF_Hyfl_Modi();
    F_Hyfl_Modi->setClass(sn);
    ShowModal(F_Hyfl_Modi);
    // Read again even if the dialog was cancelled. Reloading loses the cursor, so it is put back
    // on the class by its code.
    OpenMemberClasses();
    grid_->locate(QStringLiteral("hl_sn"), sn);
}

void TF_Hyfl::btnDeleClick() {
    const QString sn = currentClass();
    if (sn.isEmpty()) return;
    // The same order as for members: refusal first, then the question, then the deletion, which
    // may still return a reason. After a confirmed question the list is read again in each case.
    if (const QString why = MemberClassDeleteRefusal(sn); !why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该类别信息吗！"), this)) return;
    try {
        if (const QString why = DeleteMemberClass(sn); !why.isEmpty()) Prompt::Info(why, this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    OpenMemberClasses();
}

void TF_Hyfl::btnOkClick() {
    // Without a current row the choice is empty and the window is still accepted; the member form
    // then shows no class selected.
    chosen_ = currentClass();
    accept();
}

TF_Hyfl_Edit::TF_Hyfl_Edit(QWidget* parent) : BaseWindow(parent) {
    tname = retail_widgets::TextField("tname", 32);
    tzk = named(new QLineEdit, "tzk");
    // Allows 0 to 1000000 with two decimals. Standard notation keeps out entries such as "1e3",
    // and the C locale makes the point the decimal sign, so "0.8" can be typed on any system. The
    // field stays text and is handed on as such.
    auto* v = new QDoubleValidator(0, 1e6, 2, tzk);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    tzk->setValidator(v);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员类别名称："), tname);
    form->addRow(QStringLiteral("该类会员折扣："), tzk);
    form->addRow(new QLabel(QStringLiteral("(1表示无折扣，0.8表示八折)")));
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    connect(save, &QPushButton::clicked, this, [this] { saveValue(); });
}

TF_Hyfl_Add::TF_Hyfl_Add(QWidget* parent) : TF_Hyfl_Edit(parent) {
    setObjectName(QStringLiteral("F_Hyfl_Add"));
    setWindowTitle(QStringLiteral("增加会员类别"));
}

void TF_Hyfl_Add::Activate() {
    tname->clear();
    // Proposes a class without a discount, in the sense of the hint on the form.
    tzk->setText(QStringLiteral("1"));
    tname->setFocus();
}

void TF_Hyfl_Add::saveValue() {
    retail_widgets::RunDialogSave(this,
                                  [this] { return AddMemberClass(tname->text(), tzk->text()); });
}

TF_Hyfl_Modi::TF_Hyfl_Modi(QWidget* parent) : TF_Hyfl_Edit(parent) {
    setObjectName(QStringLiteral("F_Hyfl_Modi"));
    setWindowTitle(QStringLiteral("修改会员分类"));
}

void TF_Hyfl_Modi::Activate() {
    tname->setText(MemberClassName(classSn_));
    const std::optional<double> zk = MemberClassDiscount(classSn_);
    // A class for which no discount is found shows an empty field, not a 0.
    tzk->setText(zk ? MoneyText(*zk) : QString());
    tname->setFocus();
}

void TF_Hyfl_Modi::saveValue() {
    // classSn_ names the class, so changing its name in the form still changes the same class.
    retail_widgets::RunDialogSave(
        this, [this] { return ModifyMemberClass(classSn_, tname->text(), tzk->text()); });
}

}  // namespace jxc
