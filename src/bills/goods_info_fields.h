#pragma once
// What the purchase line dialogs (TF_Cgjh_Modi, TF_Cgjh_Modi2, TF_Cgjh_Sele) share: the
// goods item's fields "商品编号：" ... "当前库存：", the price box "tgpjjj" and the quantity
// box "tsl", the check of what was typed in them, and the "确定(F5)" / "退出(Esc)" row.

#include <QString>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace jxc {

class BaseWindow;
struct LineGoods;

class GoodsInfoFields {
public:
    // Creates the labels and boxes as children of dialog and lays the four goods rows out
    // in grid(); the dialog adds its own price and quantity rows below them.
    explicit GoodsInfoFields(QWidget* dialog);

    QGridLayout* grid() const { return grid_; }
    // A label for a value, named for the tests and the layout (at least 120 wide).
    QLabel* valueLabel(const char* name) const;
    // A caption label of the dialog.
    QLabel* caption(const QString& text) const;
    // Adds a row of two caption/value pairs to the grid; a null widget leaves its cell empty.
    void addRow(QWidget* l1, QWidget* w1, QWidget* l2, QWidget* w2);

    // Shows the goods item and the stock (null: the item's total g_kc).
    void showGoods(const LineGoods& g, const QString& stock);
    // The shown goods item's number ("" when there is none).
    QString goodsSn() const;
    QString stockText() const;
    void setEntry(double price, double qty);
    // The price box shows two decimals, as every amount shows; the price given keeps its
    // stored decimals until the operator types into the box or another price is put in.
    void setPrice(double price);
    // The price in the box: the price given while the box shows it, otherwise the typed
    // text as CheckLinePrice reads it; the refusal text, empty when it can be taken.
    QString readPrice(double* price) const;
    // Puts the cursor on the quantity, selected, ready to be typed over.
    void focusQuantity();
    // Reads quantity and price (CheckLineEntry, with the line's discount factor); false
    // (refusal shown) when they cannot be taken.
    bool readEntry(double* price, double* qty, double factor = 1) const;

    QLineEdit* priceBox() const { return price_; }
    QLineEdit* quantityBox() const { return qty_; }

private:
    QWidget* dialog_;
    QGridLayout* grid_;
    int rows_ = 0;
    QLabel *sn_, *name_, *model_, *unit_, *colour_, *maker_, *note_, *stock_;
    QLineEdit *price_, *qty_;
    double givenPrice_ = 0;
    QString givenPriceText_;   // the price box's text for givenPrice_
    bool priceGiven_ = false;  // nothing typed into the price box since it was given
};

// The right-aligned "确定(F5)" (BtnOk, the main button, runs confirm) and "退出(Esc)"
// (BtnExit, closes the dialog) row.
QHBoxLayout* OkExitButtons(BaseWindow* dialog, std::function<void()> confirm);

}  // namespace jxc
