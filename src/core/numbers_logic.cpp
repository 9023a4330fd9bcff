/*
 * Turns text into finite doubles and checks them against the limit of their kind, answering with a
 * refusal text that is empty on success. ParseNumber chains reading, checking and rounding.
 * NumberOrNaN skips the bound and carries a failed read on as NaN, which CheckNumber later turns
 * into the not-a-number text. No state is kept between calls.
 */
#include "numbers_logic.h"

#include <cmath>
#include <limits>

#include "datamodule.h"

namespace jxc {

namespace {

QString limitText(NumberKind kind) {
    return QString::number(NumberLimit(kind), 'f', 0);
}

QString rangeMessage(const QString& name, NumberKind kind) {
    return name + QStringLiteral("超出范围（绝对值不能超过") + limitText(kind) +
           QStringLiteral("）");
}

// Finite and, rounded to the money precision, within the limit.
bool withinLimit(double value, double limit) {
    // The coarse test at twice the limit keeps huge values away from RoundMoney. The exact test
    // comes after rounding, so a quantity of 1000000000.00004 still passes as 1000000000, while
    // 1000000000.0001 is refused.
    if (!std::isfinite(value) || std::fabs(value) > 2 * limit) return false;
    return std::fabs(RoundMoney(value)) <= limit;
}

}  // namespace

double NumberLimit(NumberKind kind) {
    return kind == NumberKind::Quantity ? kQuantityLimit : kAmountLimit;
}

QString NumberField::notNumberMessage() const {
    return notNumberText.isEmpty() ? name + QStringLiteral("必须为数字！") : notNumberText;
}

QString NumberField::outOfRangeMessage() const {
    return outOfRangeText.isEmpty() ? rangeMessage(name, kind) : outOfRangeText;
}

bool ReadNumber(const QString& text, NumberStyle style, double* value) {
    QString t = text.trimmed();
    if (style == NumberStyle::Money) {
        t.remove(QChar(0xFFE5))
            .remove(QChar(0xA5))
            .remove(QLatin1Char(','))
            .remove(QLatin1Char(' '));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // toDouble takes "nan" and "inf" too: no amount is either.
    if (!ok || !std::isfinite(v)) return false;
    *value = v == 0 ? 0.0 : v;
    return true;
}

QString CheckNumber(double value, const NumberField& field) {
    if (!std::isfinite(value)) return field.notNumberMessage();
    if (!withinLimit(value, NumberLimit(field.kind))) return field.outOfRangeMessage();
    return {};
}

QString ParseNumber(const QString& text, const NumberField& field, double* value) {
    double v = 0;
    if (field.emptyIsZero && text.trimmed().isEmpty()) {
        v = 0;
    } else if (!ReadNumber(text, field.style, &v)) {
        return field.notNumberMessage();
    }
    // *value is written only after the check has passed, so a refused text leaves the caller's
    // number as it was.
    if (QString refusal = CheckNumber(v, field); !refusal.isEmpty()) return refusal;
    *value = RoundMoney(v);
    return {};
}

double NumberOrNaN(const QString& text, const NumberField& field) {
    if (field.emptyIsZero && text.trimmed().isEmpty()) return 0;
    double v = 0;
    return ReadNumber(text, field.style, &v) ? RoundMoney(v)
                                             : std::numeric_limits<double>::quiet_NaN();
}

QString CheckLineAmount(double price, double factor, double qty, const QString& amountName) {
    // Only the product is bounded: a price of 1e9 times a quantity of 1000 gives 1e12 and is
    // refused, though each passes alone.
    if (!withinLimit(price * factor * qty, kAmountLimit))
        return rangeMessage(amountName, NumberKind::Amount);
    return {};
}

}  // namespace jxc
