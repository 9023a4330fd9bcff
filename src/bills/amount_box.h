#pragma once
// The amount box of the bill windows and their dialogs, and pieces of the approval
// dialogs "单据审核确认" of purchasing and sales: the value labels and the dialog's layout.

#include <QDoubleSpinBox>
#include <QList>
#include <QString>
#include <utility>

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
class AmountBox : public QDoubleSpinBox {
public:
    explicit AmountBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;

private:
    bool typed_ = false;  // the operator typed since the amount was last read back
};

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
