#include "khjhgl_xs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "amount_box.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "khjhgl_hh_logic.h"
#include "khjhgl_xs_logic.h"
#include "money_display.h"
#include "numbers_logic.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "skins.h"
#include "stock_window_support.h"

namespace jxc {

TF_Khjhgl_Xs* F_Khjhgl_Xs = nullptr;

namespace {
const NumberField kPriceField{.name = QStringLiteral("销售单价")};
const NumberField kPaidField{.name = QStringLiteral("实付金额")};

bool flagOn(const QString& flag) {
    return flag != QLatin1String("0") &&
           flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}
}  // namespace

TF_Khjhgl_Xs::TF_Khjhgl_Xs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Khjhgl_Xs"));
    setWindowTitle(QStringLiteral("新增借货转销售"));
    resize(720, 600);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(HeadingRow(QStringLiteral("借货转销售"), &number_));
    // The bill's fields and the lent goods side by side: one under the other, with the
    // amounts and the open rows below, the dialog would be taller than the screen the program
    // is made for.
    auto* top = new QHBoxLayout;
    lay->addLayout(top);
    const LendRowHeader head = AddLendRowHeader(top, "dateXs");
    customer_ = head.customer;
    warehouse_ = head.warehouse;
    dateXs_ = head.date;
    comUser_ = head.handler;
    tnote_ = head.note;

    row_.build(QStringLiteral("该客户尚未归还的商品列表："));
    // Amounts show as every amount does: "￥" and two decimals.
    const auto amountBox = [](const char* name, int maxChars) {
        auto* box = new AmountBox;
        box->setObjectName(QLatin1String(name));
        box->setMaxChars(maxChars);
        return box;
    };
    tdj_ = amountBox("tdj", 7);
    tyfje_ = amountBox("tyfje", 0);
    tyfje_->setReadOnly(true);
    tsfje_ = amountBox("tsfje", 10);
    auto* money = new QFormLayout;
    money->addRow(QStringLiteral("销售单价："), tdj_);
    money->addRow(QStringLiteral("应付金额："), tyfje_);
    money->addRow(QStringLiteral("实付金额："), tsfje_);
    auto* red =
        new QLabel(QStringLiteral("转销售时当前的借货商品须全部销售，\n(销售数量等于借货数量)"));
    Skins::setTone(red, TextTone::Alert);
    money->addRow(red);
    account_ = bill_window::BuildPaymentAccountPanel(QStringLiteral("同时选择收款账户："));

    top->addWidget(row_.labels, 0, Qt::AlignTop);
    lay->addLayout(money);
    lay->addWidget(account_.panel);
    QPushButton* ok = AddOkExitButtons(lay, this);
    lay->addWidget(row_.openRows, 1);
    connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(tdj_, &QDoubleSpinBox::textChanged, this, [this] { priceEdited(); });
    // The focus lands in a box's own editor.
    for (QWidget* w : {static_cast<QWidget*>(tdj_), static_cast<QWidget*>(tyfje_),
                       static_cast<QWidget*>(tsfje_), static_cast<QWidget*>(row_.grid)}) {
        w->installEventFilter(this);
        for (QWidget* inner : w->findChildren<QWidget*>()) inner->installEventFilter(this);
    }
}

bool TF_Khjhgl_Xs::eventFilter(QObject* watched, QEvent* event) {
    // Entering the paid amount shows the account panel (cash and bank on); the price,
    // the payable amount and the grid hide it.
    if (event->type() == QEvent::FocusIn) {
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w == tsfje_ || tsfje_->isAncestorOf(w)) {
            if (flagOn(cashBankOn)) account_.panel->show();
        } else {
            account_.panel->hide();
        }
    }
    return BaseWindow::eventFilter(watched, event);
}

void TF_Khjhgl_Xs::Activate() {
    try {
        const QSignalBlocker block(dateXs_);
        dateXs_->setDate(RelationsToday());
        FillHandlerBox(comUser_, QStringLiteral("where u_name<>'' and u_name is not null"));
        tnote_->clear();
        billNo_ = NextLentSaleNo();
        number_->setText(billNo_);
        const LendRow r = ReadLendRow(lendId);
        openQty_ = r.openQty;
        customer_->setText(r.khName);
        warehouse_->setText(r.ckName);
        tdj_->setValue(r.salePrice);
        priceEdited();
        row_.show(r);
        FillKeyedComboItems(account_.account, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                            QStringLiteral("yh_sn"), QStringLiteral("id"));
        account_.account->setCurrentIndex(account_.account->count() > 0 ? 0 : -1);
        account_.panel->hide();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Khjhgl_Xs::priceEdited() {
    double price = 0;
    if (!tdj_->readAmount(kPriceField, &price).isEmpty()) price = 0;
    const double due = RoundMoney(openQty_ * price);
    tyfje_->setValue(due);
    tsfje_->setValue(due);
}

bool TF_Khjhgl_Xs::btnOkClick() {
    if (!Prompt::Ask(QStringLiteral("数据保存后不能再修改，是否确认保存！"), this)) return false;
    LentGoodsSale s;
    s.lendId = lendId;
    s.billNo = billNo_;
    s.date = dateXs_->date().toString(QStringLiteral("yyyy-MM-dd"));
    s.userSn = SelectedKey(comUser_);
    s.userName = comUser_->currentText();
    s.note = tnote_->text();
    if (!ReadTypedAmount(this, tdj_, kPriceField.name, &s.price) ||
        !ReadTypedAmount(this, tsfje_, kPaidField.name, &s.paid))
        return false;
    s.account = account_.account->currentText();
    s.accountSn = SelectedKey(account_.account);
    try {
        if (const QString why = LentGoodsSaleRefusal(s); !why.isEmpty()) {
            Prompt::Info(why, this);
            return false;
        }
        SaveLentGoodsSale(s);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    accept();
    return true;
}

}  // namespace jxc
