#pragma once
// The line edits "商品信息" of the bill windows: one line's goods item with its price and
// quantity (and whatever entry rows the bill kind adds), and "确定(F5)" / "退出(Esc)".

#include "basewindow.h"
#include "goods_info_fields.h"

class QLabel;
class QLineEdit;

namespace jxc {

class LineEditDialog : public BaseWindow {
    Q_OBJECT
public:
    // The scratch row to change, set by the picker that opens the dialog.
    qint64 scratchLineId = 0;
    // "确定(F5)".
    virtual void confirm() = 0;
    QLineEdit* priceBox() const { return fields_.priceBox(); }
    QLineEdit* quantityBox() const { return fields_.quantityBox(); }
    QString stockText() const;
    // The caption before the price box (empty until addPriceRow).
    QString priceCaption() const;

protected:
    explicit LineEditDialog(QWidget* parent);
    // Adds the row of the price (under that caption, its label named labelName unless
    // empty) and the quantity; the caption's label becomes priceLabel_.
    void addPriceRow(const QString& caption, const QString& labelName);
    // Lays the rows out above the buttons; called once at the end of the subclass's
    // constructor, after its own rows.
    void build();
    // Shows the goods item, the line's price and quantity and the stock (null: the
    // item's total), with the cursor on the quantity.
    void showLine(const QString& goodsSn, double price, double qty, const QString& stock);

    // The line the dialog changes, found by Activate: a scratch row, a line of the bill
    // being entered or of a pending bill (billNo_), or none.
    enum class Target { None, Scratch, Working, Pending };
    // Forgets the line of the last showing.
    void clearTarget();
    Target target_ = Target::None;
    QString billNo_;
    qint64 lineId_ = 0;

    // The goods fields, price and quantity; fields_.readEntry checks what was typed.
    GoodsInfoFields fields_;
    QLabel* priceLabel_ = nullptr;
};

}  // namespace jxc
