/*
 * Collects the filters of the advanced lend search and gives them out through getters that read
 * the widgets at the moment of the call. Each opening runs Activate, which refills both drop-down
 * lists and the customer panel and resets everything except the customer. Confirming marks the
 * result before closing, so the opener must look at that mark before it uses the getters.
 */
#include "khjhgl_cx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

TF_Khjhgl_Cx* F_Khjhgl_Cx = nullptr;

TF_Khjhgl_Cx::TF_Khjhgl_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Khjhgl_Cx"));
    setWindowTitle(QStringLiteral("借货高级查询"));
    resize(600, 360);
    tkh_ = bill_window::keyEdit("tkh", 32);
    QPushButton* btnKh = bill_window::pickerButton("btnKh");
    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    auto* dates = new QHBoxLayout;
    period_ = AddLendPeriod(dates, this, QString(), {});
    chkShow_ = new QCheckBox(QStringLiteral("显示已还货数据"));
    chkShow_->setObjectName(QStringLiteral("chkShow"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("客户名称："), bill_window::editWithButton(tkh_, btnKh));
    form->addRow(QStringLiteral("经  办  人："), comUser_);
    form->addRow(QStringLiteral("出货仓库："), comCk_);
    form->addRow(dates);
    form->addRow(chkShow_);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    QPushButton* ok = AddOkExitButtons(lay, this);
    // The mark is set before accept() closes the dialog, so the opener finds it as soon as it has
    // control again.
    connect(ok, &QPushButton::clicked, this, [this] {
        dialogResult = QStringLiteral("1");
        accept();
    });
    customer_.attach(tkh_);
    customers_.build(this, "pnlKh", [this](const QString& code, const QString& name) {
        customer_.take(code, name);
    });
    customers_.setEscHides(false);  // F5 and Esc are the dialog's, list shown or not
    // textEdited fires for typing only, not for setText, so a name written into the box by code
    // does not open the list again.
    connect(tkh_, &QLineEdit::textEdited, this,
            [this](const QString& t) { customers_.showFiltered(t, tkh_); });
    connect(btnKh, &QPushButton::clicked, this,
            [this] { customers_.showFiltered(QString(), tkh_); });
}

void TF_Khjhgl_Cx::Activate() {
    // The customer box keeps its text and, while it shows that customer, the customer taken.
    customers_.hide();
    try {
        // Users without a name are left out, NULL included, because a comparison with NULL is not
        // true in SQL.
        FillKeyedComboWhere(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"),
                            QStringLiteral("where u_name<>''"), QStringLiteral("所有员工"));
        FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
        // The first entry stands for all and has an empty key, so a fresh opening limits neither
        // handler nor warehouse.
        comUser_->setCurrentIndex(0);
        comCk_->setCurrentIndex(0);
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // This stands after the try block so that the period and the check box are reset even when the
    // lists cannot be read.
    period_.setThisMonth();
    chkShow_->setChecked(false);
}

QString TF_Khjhgl_Cx::customerText() const {
    return tkh_->text();
}
QString TF_Khjhgl_Cx::warehouseKey() const {
    return SelectedKey(comCk_);
}
QString TF_Khjhgl_Cx::handlerKey() const {
    return SelectedKey(comUser_);
}
QString TF_Khjhgl_Cx::fromText() const {
    return period_.fromText();
}
QString TF_Khjhgl_Cx::toText() const {
    return period_.toText();
}
bool TF_Khjhgl_Cx::showReturned() const {
    return chkShow_->isChecked();
}

}  // namespace jxc
