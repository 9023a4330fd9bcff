#include "amount_box.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "basewindow.h"
#include "datamodule.h"
#include "money_display.h"
#include "numbers_logic.h"
#include "prompt.h"

namespace jxc {

namespace {

// The amount without the currency sign, thousands separators and blanks.
QString amountCore(const QString& text) {
    QString t = text;
    t.remove(QChar(0xFFE5)).remove(QChar(0xA5)).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return t;
}

// Digits with an optional sign and decimal point: a currency edit takes nothing else
// (no exponent, no "inf").
bool plainAmount(const QString& core, double* value) {
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!form.match(core).hasMatch()) return false;
    bool ok = false;
    const double v = core.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *value = v == 0 ? 0.0 : v;
    return true;
}

// The number of digits after the decimal point of an amount.
int decimalsOf(const QString& core) {
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(core.size() - point - 1);
}

}  // namespace

AmountBox::AmountBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(4);
    // The amount bound of the rule for numbers: a pending bill's amount is shown whole.
    setRange(0, kAmountLimit);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setPrefix(QStringLiteral("￥"));
    lastText_ = lineEdit()->text();
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { lastText_ = text; });
    // Read back (Enter, leaving the box): the amount shown is the amount now.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (acceptable()) typed_ = false;
    });
}

QString AmountBox::textFromValue(double value) const {
    return MoneyDisplay(value);
}

double AmountBox::valueFromText(const QString& text) const {
    // Read back without the operator typing, the box keeps the exact amount it shows.
    const QString shown = amountCore(text);
    if (!typed_ && shown == textFromValue(value())) return value();
    double v = 0;
    return plainAmount(shown, &v) ? v : value();
}

QValidator::State AmountBox::validate(QString& input, int&) const {
    const QString core = amountCore(input);
    const QString before = amountCore(lastText_);
    if (maxChars_ > 0 && core.size() > maxChars_ && core.size() > before.size())
        return QValidator::Invalid;
    double v = 0;
    if (!plainAmount(core, &v)) return QValidator::Intermediate;
    // An amount takes no more decimals than the box does; a text given with more may still
    // be shortened.
    if (decimalsOf(core) > decimals() && decimalsOf(core) > decimalsOf(before))
        return QValidator::Invalid;
    if (v < minimum() || v > maximum()) return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void AmountBox::fixup(QString&) const {
    // What was typed is left for readAmount() to refuse.
}

void AmountBox::stepBy(int) {}

QAbstractSpinBox::StepEnabled AmountBox::stepEnabled() const {
    return StepNone;
}

void AmountBox::setMaxChars(int n) {
    maxChars_ = n;
}

bool AmountBox::acceptable() const {
    QString t = text();
    int pos = 0;
    return validate(t, pos) == QValidator::Acceptable;
}

void AmountBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();  // an amount is typed, never stepped
            return;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // The spin box would put the previous amount back for a text it cannot read.
            if (!acceptable()) {
                event->ignore();
                return;
            }
            break;
        default:
            break;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void AmountBox::focusOutEvent(QFocusEvent* event) {
    if (acceptable()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // Left as typed: the line edit loses its focus, the text stays.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    emit editingFinished();
}

QString AmountBox::readAmount(const NumberField& field, double* value) const {
    const QString core = amountCore(text());
    if (!typed_ && core == textFromValue(this->value())) {
        *value = this->value();
        return {};
    }
    double v = 0;
    if (!plainAmount(core, &v)) return field.notNumberMessage();
    if (const QString r = CheckNumber(v, field); !r.isEmpty()) return r;
    v = RoundShown(v, decimals());  // the stored 4 decimals, or fewer where the box takes fewer
    if (v < minimum()) return field.name + QStringLiteral("不能为负数！");
    *value = v;
    return {};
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
    };
    const auto makeCancel = [&] {
        cancel = new QPushButton(QStringLiteral("取消(Esc)"), dialog);
        cancel->setObjectName(QStringLiteral("btnCancel"));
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

bool ReadTypedAmount(QWidget* owner, AmountBox* box, const QString& caption, double* amount) {
    if (const QString r = box->readAmount({.name = caption}, amount); !r.isEmpty()) {
        Prompt::Info(r, owner);
        box->setFocus();
        return false;
    }
    return true;
}

}  // namespace jxc
