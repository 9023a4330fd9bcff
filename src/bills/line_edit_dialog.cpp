/*
 * Holds what the line edits share: a subclass's constructor adds its rows to fields_, build() then
 * sets that grid above the buttons, and showLine fills it for one goods item.
 */
#include "line_edit_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "line_logic.h"

namespace jxc {

LineEditDialog::LineEditDialog(QWidget* parent) : BaseWindow(parent), fields_(this) {
    setWindowTitle(QStringLiteral("商品信息"));
}

void LineEditDialog::addPriceRow(const QString& caption, const QString& labelName) {
    priceLabel_ = fields_.caption(caption);
    if (!labelName.isEmpty()) priceLabel_->setObjectName(labelName);
    fields_.addRow(priceLabel_, fields_.priceBox(), fields_.caption(QStringLiteral("数量：")),
                   fields_.quantityBox());
}

QString LineEditDialog::priceCaption() const {
    return priceLabel_ ? priceLabel_->text() : QString();
}

void LineEditDialog::build() {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid());
    // confirm() is pure virtual here; the lambda calls it only on the click, when the subclass is
    // fully constructed.
    layout->addLayout(OkExitButtons(this, [this] { confirm(); }));
}

void LineEditDialog::clearTarget() {
    // The three are reset together so that an old bill number or line id is not paired with a new
    // target.
    target_ = Target::None;
    billNo_.clear();
    lineId_ = 0;
}

QString LineEditDialog::stockText() const {
    return fields_.stockText();
}

void LineEditDialog::showLine(const QString& goodsSn, double price, double qty,
                              const QString& stock) {
    fields_.showGoods(ReadLineGoods(goodsSn), stock);
    fields_.setEntry(price, qty);
    fields_.focusQuantity();
}

}  // namespace jxc
