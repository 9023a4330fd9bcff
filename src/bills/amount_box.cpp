#include "amount_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basewindow.h"
#include "money_display.h"
#include "numbers_logic.h"

namespace jxc {

AmountBox::AmountBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(4);
    // The amount bound of the rule for numbers: a pending bill's amount is shown whole.
    setRange(0, kAmountLimit);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setPrefix(QStringLiteral("￥"));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // Read back (Enter, leaving the box): the amount shown is the amount now.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { typed_ = false; });
}

QString AmountBox::textFromValue(double value) const {
    return MoneyDisplay(value);
}

double AmountBox::valueFromText(const QString& text) const {
    // Read back without the operator typing, the box keeps the exact amount it shows.
    QString shown = text.trimmed();
    if (shown.startsWith(prefix())) shown = shown.mid(prefix().size()).trimmed();
    if (!typed_ && shown == textFromValue(value())) return value();
    return QDoubleSpinBox::valueFromText(text);
}

QLabel* CheckValueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(150);
    return l;
}

void LayoutCheckGroup(QGroupBox* group, const QList<std::pair<QString, QLabel*>>& pairs,
                      const QString& amountCaption, QDoubleSpinBox* amount, QLineEdit* note) {
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < pairs.size(); ++i) {
        grid->addWidget(new QLabel(pairs[i].first, group), i / 2, (i % 2) * 2);
        grid->addWidget(pairs[i].second, i / 2, (i % 2) * 2 + 1);
    }
    const int row = int(pairs.size()) / 2;
    grid->addWidget(new QLabel(amountCaption, group), row, 0);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amount, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), group));
    grid->addLayout(amountRow, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("单据备注："), group), row + 1, 0);
    grid->addWidget(note, row + 1, 1, 1, 3);
}

QPushButton* FinishCheckDialog(BaseWindow* dialog, QGroupBox* group, bool cancelFirst) {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    const auto makeOk = [&] {
        ok = new QPushButton(QStringLiteral("审核通过(F5)"), dialog);
        ok->setObjectName(QStringLiteral("btnOK"));
        ok->setAutoDefault(false);
    };
    const auto makeCancel = [&] {
        cancel = new QPushButton(QStringLiteral("取消(Esc)"), dialog);
        cancel->setObjectName(QStringLiteral("btnCancel"));
        cancel->setAutoDefault(false);
    };
    if (cancelFirst) {
        makeCancel();
        makeOk();
    } else {
        makeOk();
        makeCancel();
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelFirst ? cancel : ok);
    buttons->addWidget(cancelFirst ? ok : cancel);

    auto* v = new QVBoxLayout(dialog);
    v->addWidget(group);
    v->addLayout(buttons);
    dialog->setMainButton(ok);
    dialog->setMinimumWidth(520);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

}  // namespace jxc
