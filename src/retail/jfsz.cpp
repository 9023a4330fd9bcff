/*
 * Builds two dialogs for member points: one edits the amount of money that earns a point, the
 * other exchanges points of a chosen member. The constructors only lay out widgets; Activate fills
 * them from the database, and save passes the entered values to a logic function through
 * RunDialogSave. The exchange dialog goes by the key given to setMember, both to read the member
 * and to exchange, so that key has to be set before the dialog is activated.
 */
#include "jfsz.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "datamodule.h"
#include "hygl_logic.h"
#include "prompt.h"
#include "retail_widgets.h"

namespace jxc {

TF_Jfsz* F_Jfsz = nullptr;
TF_Jfdh* F_Jfdh = nullptr;

using retail_widgets::named;

namespace {}  // namespace

TF_Jfsz::TF_Jfsz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Jfsz"));
    setWindowTitle(QStringLiteral("积分设置"));
    tje = retail_widgets::DigitsField("tje", 8);
    chkYelj = named(new QCheckBox(QStringLiteral("积分后的消费余额累计到下次消费")), "chkYelj");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("每积一分的消费金额：")));
    row->addWidget(tje);
    row->addWidget(new QLabel(QStringLiteral("元")));
    row->addWidget(new QLabel(QStringLiteral("(0表示不积分)")));
    auto* form = new QFormLayout;
    form->addRow(row);
    form->addRow(chkYelj);
    QPushButton* ok = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Jfsz::save);
}

// Both fields are overwritten with the stored rule on each activation, so edits that were left
// unsaved do not come back.
void TF_Jfsz::Activate() {
    const PointsRule r = LoadPointsRule();
    tje->setText(QString::number(r.amountPerPoint));
    chkYelj->setChecked(r.carry);
    tje->setFocus();
}

void TF_Jfsz::save() {
    // SavePointsRule receives the field's raw text and not a number, so an emptied field reaches
    // it as an empty string, distinct from "0".
    retail_widgets::RunDialogSave(
        this, [this] { return SavePointsRule(tje->text(), chkYelj->isChecked()); });
}

TF_Jfdh::TF_Jfdh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Jfdh"));
    setWindowTitle(QStringLiteral("积分兑换"));
    // The member's data are plain labels; tjf and tnote are the two values that can be entered
    // here.
    const auto value = [](const char* name) { return named(new QLabel, name); };
    lhybh = value("lhybh");
    lhyname = value("lhyname");
    ljrrq = value("ljrrq");
    lzje = value("lzje");
    lhlname = value("lhlname");
    lhlzk = value("lhlzk");
    lkyjf = value("lkyjf");
    tjf = retail_widgets::DigitsField("tjf", kMemberPointsDigits);
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(kExchangeNoteLength);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("会员信息")));
    form->addRow(QStringLiteral("会员卡号："), lhybh);
    form->addRow(QStringLiteral("会员姓名："), lhyname);
    form->addRow(QStringLiteral("加入日期："), ljrrq);
    form->addRow(QStringLiteral("消费金额："), lzje);
    form->addRow(QStringLiteral("会员分类："), lhlname);
    form->addRow(QStringLiteral("分类折扣："), lhlzk);
    form->addRow(QStringLiteral("可用积分："), lkyjf);
    form->addRow(QStringLiteral("本次消费积分："), tjf);
    form->addRow(QStringLiteral("备        注："), tnote);
    QPushButton* ok = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Jfdh::save);
}

void TF_Jfdh::Activate() {
    // The inputs are reset before the member is read, so points and a note typed for one member
    // are not carried over to the next.
    tjf->setText(QStringLiteral("0"));
    tnote->clear();
    const std::optional<StoredMember> m = ReadMember(hySn_);
    if (!m) return;
    lhybh->setText(m->input.cardNo);
    lhyname->setText(m->input.name);
    ljrrq->setText(m->joinDate);
    lzje->setText(MoneyText(m->spent));
    lhlname->setText(m->className);
    lhlzk->setText(QString::number(m->discount, 'f', 2));
    lkyjf->setText(MoneyText(m->points));
    tjf->setFocus();
    // With the 0 selected, the first digit typed replaces it: typing 50 gives "50" and not "050".
    tjf->selectAll();
}

void TF_Jfdh::save() {
    retail_widgets::RunDialogSave(
        this, [this] { return ExchangePoints(hySn_, tjf->text(), tnote->text()); });
}

}  // namespace jxc
