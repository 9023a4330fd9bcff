/*
 * Converts a double to whole ten-thousandths first, so that rounding and digit splitting run on
 * integers. Money is then rounded to cents by RoundTicks, while quantities keep all four decimals.
 * Input that cannot be converted comes back unchanged from RoundShown and as empty text from the
 * display functions.
 */
#include "money_display.h"

#include <cmath>

namespace jxc {

namespace {

// The value in ten-thousandths, as stored; false when it is not a finite amount in range.
bool StoredTicks(double value, qint64* ticks) {
    // The bound keeps value * 10000 within 9e18, below qint64's limit of about 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) > 9e14) return false;
    *ticks = std::llround(value * 10000.0);
    return true;
}

// Ticks rounded half away from zero to a multiple of 10^(4 - decimals).
qint64 RoundTicks(qint64 ticks, int decimals) {
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    // For two decimals step is 100: 26750 becomes 26800, and -26750 becomes -26800 as the sign
    // returns last.
    const qint64 magnitude = (ticks < 0 ? -ticks : ticks) + step / 2;
    const qint64 rounded = magnitude / step * step;
    return ticks < 0 ? -rounded : rounded;
}

}  // namespace

double RoundShown(double value, int decimals) {
    qint64 ticks = 0;
    if (!StoredTicks(value, &ticks)) return value;
    return double(RoundTicks(ticks, qBound(0, decimals, 4))) / 10000.0;
}

QString MoneyDisplay(double value) {
    qint64 ticks = 0;
    if (!StoredTicks(value, &ticks)) return {};
    const qint64 cents = RoundTicks(ticks, 2) / 100;
    const qint64 magnitude = cents < 0 ? -cents : cents;
    // The sign comes from the rounded cents, so -0.004 shows as 0.00.
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString QuantityDisplay(double value) {
    qint64 ticks = 0;
    if (!StoredTicks(value, &ticks)) return {};
    const qint64 magnitude = ticks < 0 ? -ticks : ticks;
    QString text = QString::number(magnitude / 10000);
    if (const qint64 fraction = magnitude % 10000; fraction != 0) {
        // Padding keeps inner zeros: 1.05 leaves fraction 500, padded to 0500, then cut to 05.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return ticks < 0 ? QStringLiteral("-") + text : text;
}

QString MoneyDisplayYuan(double value) {
    const QString text = MoneyDisplay(value);
    return text.isEmpty() ? text : QStringLiteral("￥") + text;
}

}  // namespace jxc
