/*
 * Collects the criteria for one search of our quotes and leaves them in its widgets, where the
 * caller reads them through the getters after closing. Each activation rebuilds the employee box
 * and reloads the customer list but leaves the customer and goods texts alone, so those carry over
 * while the employee goes back to the entry for all.
 */
#include "bjgl_cx.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "bill_window_support.h"
#include "bjgl_logic.h"
#include "dberror.h"
#include "globals.h"
#include "prompt.h"

namespace jxc {

using namespace bill_window;

TF_Bjgl_Cx* F_Bjgl_Cx = nullptr;

TF_Bjgl_Cx::TF_Bjgl_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Bjgl_Cx"));
    setWindowTitle(QStringLiteral("我方报价高级查询"));
    resize(600, 320);
    auto* form = new QFormLayout;
    customer_ = keyEdit("tkh", 0);
    QPushButton* kh = pickerButton("btnKh");
    form->addRow(QStringLiteral("客户名称："), editWithButton(customer_, kh));
    goods_ = keyEdit("tsp", 0);
    form->addRow(QStringLiteral("商品信息："), goods_);
    quoter_ = new QComboBox;
    quoter_->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("操 作员："), quoter_);
    QPushButton* ok = layOutDialog(form, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before accept(), so the result is in place when the closing dialog hands control
        // back.
        dialogResult = QStringLiteral("1");
        accept();
    });
    // The window takes over the customer box: the customer taken, or the text.
    customerBox_.attach(customer_);
    customers_.build(this, "pnlKh", [this](const QString& code, const QString& name) {
        customerBox_.take(code, name);
    });
    customers_.setEscHides(false);  // F5 and Esc are the dialog's, list shown or not
    // The button shows the list unfiltered, whatever the box holds; typing filters it by the text.
    connect(kh, &QPushButton::clicked, this,
            [this] { customers_.showFiltered(QString(), customer_); });
    connect(customer_, &QLineEdit::textEdited, this,
            [this](const QString& t) { customers_.showFiltered(t, customer_); });
}

QString TF_Bjgl_Cx::customerText() const {
    return customer_->text();
}

QString TF_Bjgl_Cx::goodsText() const {
    return goods_->text().trimmed();
}

// An employee box without a current entry, as before the first Activate(), gives "-1" too, the
// same as choosing all employees.
QString TF_Bjgl_Cx::quoterKey() const {
    const QVariant key = quoter_->currentData();
    return key.isValid() ? key.toString() : QStringLiteral("-1");
}

void TF_Bjgl_Cx::Activate() {
    customers_.hide();
    try {
        quoter_->clear();
        // Added before the employees are queried, so this choice is there even if that query
        // fails.
        quoter_->addItem(QStringLiteral("所有报价人"), QStringLiteral("-1"));
        for (const auto& [sn, name] : QuotingEmployees()) quoter_->addItem(name, sn);
        quoter_->setCurrentIndex(0);
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    customer_->setFocus();
}

}  // namespace jxc
