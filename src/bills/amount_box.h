#pragma once
// The amount box of the bill windows and their dialogs, and pieces of the approval
// dialogs "单据审核确认" of purchasing and sales: the value labels and the dialog's layout.

#include <QDoubleSpinBox>
#include <QList>
#include <QString>
#include <utility>

#include "numbers_logic.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jxc {

class BaseWindow;

// A paid or received amount: "￥" and two decimals, as every amount shows ("￥100.00").
// Amounts carry up to 4 decimals and may be typed with them; while the box shows the
// amount it was given, that amount is kept with its stored decimals, so that an exact
// amount of 8.325 (shown "￥8.33") is posted as 8.325 unless the operator types another.
//
// What is typed stays as typed: a text that is no amount (empty, "-", "abc", "1e12") or
// lies outside the box's range is neither dropped nor replaced by the previous amount when
// the box is left, so that readAmount() refuses it by name. The box has no steps (arrow
// keys, wheel), takes no more decimals than decimals() (4 unless a window sets fewer) and,
// with setMaxChars(), no more characters than its field holds.
class AmountBox : public QDoubleSpinBox {
public:
    explicit AmountBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

    // The edit field: its textChanged follows every text typed, an amount or not, where
    // valueChanged and textChanged of the box follow amounts only.
    QLineEdit* editor() const { return lineEdit(); }
    // At most n characters typed (the currency sign, separators and blanks not counted);
    // a longer amount given by the window still shows whole and may be shortened.
    void setMaxChars(int n);
    // The amount shown, by the rule for numbers: the field's refusal (no number, out of
    // range, or below the box's minimum: field name + "不能为负数！") or empty with *value.
    QString readAmount(const NumberField& field, double* value) const;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptable() const;
    bool typed_ = false;  // the operator typed since the amount was last read back
    int maxChars_ = 0;
    QString lastText_;  // the text before the edit being validated
};

// The amount typed into box, read by the rule for numbers under the field name caption;
// false after its refusal was shown (and the box focused), so that a save or print stops.
bool ReadTypedAmount(QWidget* owner, AmountBox* box, const QString& caption, double* amount);

// A label showing one value of the pending bill.
QLabel* CheckValueLabel(const QString& name, QWidget* parent);

// Lays out the group: the caption/value pairs two to a row, then amountCaption with the
// amount box and "元", then "单据备注：" with the note across the remaining columns.
void LayoutCheckGroup(QGroupBox* group, const QList<std::pair<QString, QLabel*>>& pairs,
                      const QString& amountCaption, QDoubleSpinBox* amount, QLineEdit* note);

// Puts the group above the buttons "审核通过(F5)" (btnOK, the main button) and "取消(Esc)"
// (btnCancel, rejects), cancel first when cancelFirst; returns the approval button.
QPushButton* FinishCheckDialog(BaseWindow* dialog, QGroupBox* group, bool cancelFirst);

}  // namespace jxc
