#pragma once
// Pieces of the approval dialogs "单据审核确认" of purchasing and sales: the amount box
// of the paid or received amount, the value labels and the dialog's layout.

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

// Amounts carry up to 4 decimals; the box shows at least 2 and drops the trailing zeros
// beyond them, so that an amount of 8.325 is kept exactly and 100 reads "100.00".
class AmountBox : public QDoubleSpinBox {
public:
    explicit AmountBox(QWidget* parent);
    QString textFromValue(double value) const override;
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
