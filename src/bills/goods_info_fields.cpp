/*
 * Shows one goods item's values in a dialog's grid and turns the price and quantity boxes back
 * into numbers. The dialog puts values in with setEntry or setPrice; readEntry later reads both
 * boxes and either fills its outputs or shows one refusal. The price box shows a shortened text,
 * so the price given is remembered beside that text and returned in its place while the box is
 * untouched. OkExitButtons stands apart from the class and builds a dialog's button row.
 */
#include "goods_info_fields.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basewindow.h"
#include "datamodule.h"
#include "line_logic.h"
#include "money_display.h"
#include "prompt.h"

namespace jxc {

// The grid is created without a parent, so the dialog has to put it into its own layout, which
// then owns it.
GoodsInfoFields::GoodsInfoFields(QWidget* dialog) : dialog_(dialog), grid_(new QGridLayout) {
    sn_ = valueLabel("lGsn");
    name_ = valueLabel("lGname");
    model_ = valueLabel("lGgxh");
    unit_ = valueLabel("lDw");
    colour_ = valueLabel("lColor");
    maker_ = valueLabel("lSccs");
    note_ = valueLabel("lBz");
    stock_ = valueLabel("lKc");
    price_ = new QLineEdit(dialog_);
    price_->setObjectName(QStringLiteral("tgpjjj"));
    // textEdited comes from typing only, not from setText, so setPrice can fill the box without
    // ending the given state.
    QObject::connect(price_, &QLineEdit::textEdited, dialog_, [this] { priceGiven_ = false; });
    qty_ = new QLineEdit(dialog_);
    qty_->setObjectName(QStringLiteral("tsl"));
    // The minus key is refused: a quantity is never negative.
    auto* qtyValidator = new QDoubleValidator(0, 1e12, 4, qty_);
    // Standard notation refuses exponents such as "1e5". An empty box still counts as unfinished
    // input here, so readEntry has to check the text again.
    qtyValidator->setNotation(QDoubleValidator::StandardNotation);
    qty_->setValidator(qtyValidator);

    addRow(caption(QStringLiteral("商品编号：")), sn_, caption(QStringLiteral("商品名称：")),
           name_);
    addRow(caption(QStringLiteral("规格型号：")), model_, caption(QStringLiteral("单        位：")),
           unit_);
    addRow(caption(QStringLiteral("颜        色：")), colour_,
           caption(QStringLiteral("生产厂商：")), maker_);
    addRow(caption(QStringLiteral("备        注：")), note_, caption(QStringLiteral("当前库存：")),
           stock_);
}

QLabel* GoodsInfoFields::valueLabel(const char* name) const {
    auto* l = new QLabel(dialog_);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(120);
    return l;
}

QLabel* GoodsInfoFields::caption(const QString& text) const {
    return new QLabel(text, dialog_);
}

void GoodsInfoFields::addRow(QWidget* l1, QWidget* w1, QWidget* l2, QWidget* w2) {
    int column = 0;
    for (QWidget* w : {l1, w1, l2, w2}) {
        // A null widget still uses up its column, which keeps the second pair under the second
        // pair of the other rows.
        if (w) grid_->addWidget(w, rows_, column);
        ++column;
    }
    ++rows_;
}

void GoodsInfoFields::showGoods(const LineGoods& g, const QString& stock) {
    sn_->setText(g.sn);
    name_->setText(g.name);
    model_->setText(g.model);
    unit_->setText(g.unit);
    colour_->setText(g.colour);
    maker_->setText(g.maker);
    note_->setText(g.note);
    // Tests for null, not for empty: a stock text of "" is shown as it is.
    stock_->setText(stock.isNull() ? MoneyText(g.stock) : stock);
}

QString GoodsInfoFields::goodsSn() const {
    return sn_->text();
}

QString GoodsInfoFields::stockText() const {
    return stock_->text();
}

void GoodsInfoFields::setEntry(double price, double qty) {
    setPrice(price);
    qty_->setText(MoneyText(qty));
}

void GoodsInfoFields::setPrice(double price) {
    givenPrice_ = RoundMoney(price);
    givenPriceText_ = MoneyDisplay(givenPrice_);
    price_->setText(givenPriceText_);
    priceGiven_ = true;
}

QString GoodsInfoFields::readPrice(double* price) const {
    // The text is compared as well because priceBox() hands the box out, and a setText from there
    // leaves priceGiven_ true.
    if (priceGiven_ && price_->text().trimmed() == givenPriceText_) {
        *price = givenPrice_;
        return {};
    }
    return CheckLinePrice(price_->text(), price);
}

void GoodsInfoFields::focusQuantity() {
    qty_->setFocus();
    qty_->selectAll();
}

bool GoodsInfoFields::readEntry(double* price, double* qty, double factor) const {
    // Quantity, then price (an untouched price box keeps the line's exact price), then the
    // line's amount against the amount bound.
    QString refusal = CheckLineQuantity(qty_->text(), qty);
    // Each check runs only while nothing was refused, so the amount check has both numbers. After
    // a refusal the outputs may be partly filled and must not be used.
    if (refusal.isEmpty()) refusal = readPrice(price);
    if (refusal.isEmpty()) refusal = CheckLineAmount(*price, factor, *qty);
    if (refusal.isEmpty()) return true;
    Prompt::Info(refusal, dialog_);
    return false;
}

QHBoxLayout* OkExitButtons(BaseWindow* dialog, std::function<void()> confirm) {
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), dialog);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), dialog);
    exit->setObjectName(QStringLiteral("BtnExit"));
    dialog->setMainButton(ok);
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(confirm));
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    return buttons;
}

}  // namespace jxc
