/*
 * Shows a dialog for one goods item and turns its inputs into a GoodsReminder that is stored
 * through SaveGoodsReminder. The opener sets goodsId first, because Activate reads the goods row
 * from it and puts the inputs back to their defaults. The index of the kind box then decides
 * through showTimeControls which date, weekday or day control is visible. save relies on list
 * positions rather than on item texts, so the order in which the constructor fills the boxes is
 * part of the stored meaning.
 */
#include "spxxgl_remind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "prompt.h"
#include "spxxgl_logic.h"
#include "spxxgl_remind_logic.h"

namespace jxc {

TF_Spxxgl_Remind* F_Spxxgl_Remind = nullptr;

TF_Spxxgl_Remind::TF_Spxxgl_Remind(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Remind"));
    setWindowTitle(QStringLiteral("添加商品提醒"));
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    name_ = label("LabelName");
    unit_ = label("LabelDw");
    spec_ = label("LabelGgxh");
    maker_ = label("LabelSccs");
    note_ = label("LabelBz");
    auto* goods = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* goodsForm = new QFormLayout(goods);
    goodsForm->addRow(QStringLiteral("商品名称："), name_);
    goodsForm->addRow(QStringLiteral("单        位："), unit_);
    goodsForm->addRow(QStringLiteral("规格型号："), spec_);
    goodsForm->addRow(QStringLiteral("生产厂商："), maker_);
    goodsForm->addRow(QStringLiteral("备        注："), note_);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("MemoNote"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ComboFs"));
    // The order is fixed by the kind codes of GoodsReminder: index + 1 is the kind, so the third
    // entry, index 2, becomes kind 3, weekly. Moving an entry here would store a different kind
    // than the one the operator reads.
    kind_->addItems({QStringLiteral("提醒一次"), QStringLiteral("每日提醒"),
                     QStringLiteral("每周提醒"), QStringLiteral("每月提醒")});
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DateTx"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    dateLabel_ = new QLabel(QStringLiteral("提醒时间："), this);
    weekPanel_ = new QWidget(this);
    auto* weekLayout = new QHBoxLayout(weekPanel_);
    weekLayout->setContentsMargins(0, 0, 0, 0);
    const QStringList names{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                            QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                            QStringLiteral("周日")};
    // weekdays_ is kept in the order Monday to Sunday, since save takes position + 1 as the
    // weekday number.
    for (int i = 0; i < names.size(); ++i) {
        auto* c = new QCheckBox(names[i], weekPanel_);
        c->setObjectName(QStringLiteral("CheckWeek%1").arg(i + 1));
        weekdays_ << c;
        weekLayout->addWidget(c);
    }
    day_ = new QComboBox(this);
    day_->setObjectName(QStringLiteral("ComboDay"));
    // Entry index + 1 is the day of the month; the text is padded to two digits, so day 5 sits at
    // index 4 and reads "05".
    for (int d = 1; d <= 31; ++d)
        day_->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    dayLabel_ = new QLabel(QStringLiteral("日"), this);
    target_ = new QComboBox(this);
    target_->setObjectName(QStringLiteral("ComboDx"));

    auto* settings = new QGroupBox(QStringLiteral("提醒设置"), this);
    auto* form = new QFormLayout(settings);
    form->addRow(QStringLiteral("提醒内容："), text_);
    form->addRow(QStringLiteral("提醒方式："), kind_);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(dateLabel_);
    timeRow->addWidget(date_);
    timeRow->addWidget(weekPanel_);
    timeRow->addWidget(day_);
    timeRow->addWidget(dayLabel_);
    timeRow->addStretch();
    form->addRow(timeRow);
    form->addRow(QStringLiteral("提醒对象："), target_);

    auto* save = new QPushButton(QStringLiteral("保存(F5)"), this);
    save->setObjectName(QStringLiteral("BtnSave"));
    auto* close = new QPushButton(QStringLiteral("关闭(Esc)"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(goods);
    layout->addWidget(settings);
    layout->addLayout(buttons);
    setMainButton(save);
    connect(save, &QPushButton::clicked, this, &TF_Spxxgl_Remind::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The signal comes only when the index changes, which is why Activate also calls
    // showTimeControls itself: resetting a box that is already at index 0 emits nothing.
    connect(kind_, &QComboBox::currentIndexChanged, this, &TF_Spxxgl_Remind::showTimeControls);
}

void TF_Spxxgl_Remind::Activate() {
    // Every opening shows its own goods item or none, never the one of an earlier opening.
    const std::optional<GoodsRecord> g = goodsId > 0 ? ReadGoods(goodsId) : std::nullopt;
    // An empty code is the mark for no goods item; save tests it before anything else.
    goodsSn_ = g ? g->sn : QString();
    name_->setText(g ? g->name : QString());
    unit_->setText(g ? g->unit : QString());
    spec_->setText(g ? g->spec : QString());
    maker_->setText(g ? g->maker : QString());
    note_->setText(g ? g->note : QString());
    text_->clear();
    FillKeyedCombo(target_, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                   QStringLiteral("a_sn"), QStringLiteral("id desc"), QStringLiteral("全体人员"));
    target_->setCurrentIndex(0);
    kind_->setCurrentIndex(0);
    date_->setDate(QDate::currentDate());
    day_->setCurrentIndex(0);
    for (QCheckBox* c : weekdays_) c->setChecked(false);
    showTimeControls();
}

// Maps the chosen kind to its control: 1 shows the date, 3 the weekday boxes, 4 the day box with
// both labels. Daily, 2, hides all of them because it needs no time, as does an empty selection,
// where index -1 gives 0.
void TF_Spxxgl_Remind::showTimeControls() {
    const int k = kind_->currentIndex() + 1;
    dateLabel_->setVisible(k == 1 || k == 4);
    date_->setVisible(k == 1);
    weekPanel_->setVisible(k == 3);
    day_->setVisible(k == 4);
    dayLabel_->setVisible(k == 4);
}

void TF_Spxxgl_Remind::save() {
    if (goodsSn_.isEmpty()) {
        Prompt::Info(kReminderGoodsMissing, this);
        return;
    }
    GoodsReminder r;
    r.goodsSn = goodsSn_;
    // A combo box without a selection has index -1 and so no key to read; the reminder then goes
    // to everyone.
    r.target = target_->currentIndex() >= 0 ? GetComboKey(target_, target_->currentIndex())
                                            : kRemindEveryone;
    r.kind = kind_->currentIndex() + 1;
    // Date, weekdays and day are all copied whatever the kind is; ReminderSchedule picks the one
    // that fits and ignores the rest.
    r.date = date_->date();
    for (int i = 0; i < weekdays_.size(); ++i)
        if (weekdays_[i]->isChecked()) r.weekdays << i + 1;
    r.monthDay = day_->currentIndex() + 1;
    r.note = text_->toPlainText();
    // A DbError thrown here skips accept, so the dialog is not closed as if the row had been
    // written.
    SaveGoodsReminder(r);
    accept();
}

}  // namespace jxc
