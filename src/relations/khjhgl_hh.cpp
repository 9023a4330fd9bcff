/*
 * Records goods coming back for one lend row, whose id the opener must put into lendId before the
 * window is shown. Activate draws a bill number for today and shows the row with its open
 * quantity, and a change of date draws the number again. Confirming gathers the entries into a
 * GiveBack, has it checked, and closes the window only once it is saved.
 */
#include "khjhgl_hh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datamodule.h"
#include "khjhgl_hh_logic.h"
#include "numbers_logic.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "stock_window_support.h"

namespace jxc {

TF_Khjhgl_Hh* F_Khjhgl_Hh = nullptr;

TF_Khjhgl_Hh::TF_Khjhgl_Hh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Khjhgl_Hh"));
    setWindowTitle(QStringLiteral("新增还货"));
    resize(700, 560);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(HeadingRow(QStringLiteral("客户还货"), &number_));
    const LendRowHeader head = AddLendRowHeader(lay, "dateHh");
    customer_ = head.customer;
    warehouse_ = head.warehouse;
    dateHh_ = head.date;
    comUser_ = head.handler;
    tnote_ = head.note;

    row_.build(QStringLiteral("该客户的未归还商品列表："));
    tsl_ = new QLineEdit;
    tsl_->setObjectName(QStringLiteral("tsl"));
    // A whole number of at most five digits; a sign is typed to be refused plainly.
    tsl_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,5}")), tsl_));
    auto* qty = new QFormLayout;
    qty->addRow(QStringLiteral("还货数量："), tsl_);

    lay->addWidget(row_.labels);
    lay->addLayout(qty);
    QPushButton* ok = AddOkExitButtons(lay, this);
    lay->addWidget(row_.openRows, 1);
    connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(dateHh_, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
}

void TF_Khjhgl_Hh::Activate() {
    try {
        // Without the blocker setDate would fire dateChanged and draw a number that is drawn again
        // a few lines below. It lasts until the end of the try block.
        const QSignalBlocker block(dateHh_);
        dateHh_->setDate(RelationsToday());
        FillHandlerBox(comUser_,
                       QStringLiteral("where u_kc<>0 and u_name<>'' and u_name is not null"));
        tnote_->clear();
        billNo_ = NextGiveBackNo(RelationsTodayText());
        number_->setText(billNo_);
        const LendRow r = ReadLendRow(lendId);
        customer_->setText(r.khName);
        warehouse_->setText(r.ckName);
        // The box starts with all that is still out, written as a whole number because the box
        // takes only digits: 12.0 appears as "12".
        tsl_->setText(QString::number(qRound64(r.openQty)));
        row_.show(r);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Khjhgl_Hh::dateChanged() {
    try {
        // billNo_ is assigned only when the draw succeeds, so the field and the label keep the
        // same old number after a failure.
        billNo_ = NextGiveBackNo(dateHh_->date().toString(QStringLiteral("yyyy-MM-dd")));
        number_->setText(billNo_);
    } catch (const DbError&) {
        // The number stays.
    }
}

bool TF_Khjhgl_Hh::btnOkClick() {
    if (!Prompt::Ask(QStringLiteral("数据保存后不能再修改，是否确认保存！"), this)) return false;
    GiveBack g;
    g.lendId = lendId;
    g.billNo = billNo_;
    g.date = dateHh_->date().toString(QStringLiteral("yyyy-MM-dd"));
    g.userSn = SelectedKey(comUser_);
    g.note = tnote_->text();
    // An empty box counts as 0, so it gets the refusal for a zero quantity instead of one about
    // unreadable text.
    g.qty = NumberOrNaN(
        tsl_->text(),
        {.name = QStringLiteral("还货数量"), .kind = NumberKind::Quantity, .emptyIsZero = true});
    try {
        // Checking here gives a plain message and leaves the window open. SaveGiveBack repeats the
        // check in its transaction, and a refusal there arrives as a DbError.
        if (const QString why = GiveBackRefusal(g); !why.isEmpty()) {
            Prompt::Info(why, this);
            return false;
        }
        SaveGiveBack(g);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    accept();
    return true;
}

}  // namespace jxc
