/*
 * Turns money amounts into the pieces a printed bill or voucher needs: the sum in financial
 * capitals, a row of single-digit cells, and the payer and payee columns. The numeric overload of
 * AmountToCapitals rounds and formats its value, then hands it to the text overload, which reduces
 * it to a string of fen digits and walks that from the left, taking words from DigitToCapital and
 * CapitalUnitName. VoucherDigitCells rounds the same way but peels characters off the right. The
 * functions share no mutable state.
 */
#include "capitals.h"

#include <cmath>

#include "datamodule.h"
#include "money_display.h"

namespace jxc {

namespace {

constexpr int kMaxPosition = 30;

// Positions 7, 11, 15, ... close a group of four digits with their group word.
bool isGroupPosition(int p) {
    // Position 3 also satisfies the modulus but is excluded, because 元 is added separately.
    return p > 4 && (p + 1) % 4 == 0;
}

}  // namespace

QString DigitToCapital(QChar digit) {
    static const char16_t* const kDigits = u"零壹贰叁肆伍陆柒捌玖";
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9')) return QString(QLatin1String(""));
    return QString(QChar(kDigits[digit.unicode() - u'0']));
}

QString CapitalUnitName(int position) {
    // Indexed by position - 1; the entry for position 3 stays empty because AmountToCapitals
    // writes 元 itself, even after a zero digit.
    static const char16_t* const kUnits[kMaxPosition] = {
        u"分", u"角", u"",       u"拾", u"佰",   u"仟", u"万",     u"拾", u"佰",   u"仟",
        u"亿", u"拾", u"佰",     u"仟", u"万亿", u"拾", u"佰",     u"仟", u"亿亿", u"拾",
        u"佰", u"仟", u"万亿亿", u"拾", u"佰",   u"仟", u"亿亿亿", u"拾", u"佰",   u"仟",
    };
    if (position < 1 || position > kMaxPosition) return QString(QLatin1String(""));
    return QString::fromUtf16(kUnits[position - 1]);
}

QString AmountToCapitals(const QString& amount) {
    QString a = amount;
    QString sign;
    if (a.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("负");
        a.remove(0, 1);
    }
    for (QChar c : a)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return QString(QLatin1String(""));

    // The amount in fen, exactly, from the characters: no floating point on the way.
    QString fen;
    if (a.count(QLatin1Char('.')) > 1) {
        fen = QStringLiteral("0");
    } else {
        const qsizetype point = a.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? a : a.left(point);
        const QString decimals = point < 0 ? QString() : a.mid(point + 1);
        // Padding before the cut always gives two decimals: "5" becomes "50", none becomes "00",
        // "129" becomes "12".
        fen = whole + QString(decimals + QStringLiteral("00")).left(2);
        qsizetype firstNonZero = 0;
        // Stops before the last digit, so a zero amount keeps one "0".
        while (firstNonZero < fen.size() - 1 && fen[firstNonZero] == QLatin1Char('0'))
            ++firstNonZero;
        fen = fen.mid(firstNonZero);
    }
    const int length = int(fen.size());
    if (length > kMaxPosition) return QString(QLatin1String(""));  // no unit words beyond

    QString result;
    bool zeroPending = false;
    // True while the current group of four has had a nonzero digit whose group word is still
    // unwritten, or at the start. 100000000.00 closes 亿 at position 11, so the zero at position 7
    // adds no 万 and the result is 壹亿元整.
    bool groupOpen = true;
    for (int i = 0; i < length; ++i) {
        const int p = length - i;
        if (fen[i] != QLatin1Char('0')) {
            if (zeroPending) result += QStringLiteral("零");
            result += DigitToCapital(fen[i]) + CapitalUnitName(p);
            zeroPending = false;
            groupOpen = !isGroupPosition(p);
        } else {
            zeroPending = true;
            if (isGroupPosition(p) && groupOpen) {
                result += CapitalUnitName(p);
                zeroPending = false;
                groupOpen = false;
            }
        }
        // Clearing the pending zero makes 10.50 read 壹拾元伍角, while 1.05 still gives 壹元零伍分. Amounts
        // below one yuan never get here, so 0.50 is just 伍角.
        if (p == 3) {
            result += QStringLiteral("元");
            zeroPending = false;
        }
    }
    if (result.isEmpty()) return result;  // zero, also "-0.00": no lone sign
    if (fen.endsWith(QStringLiteral("00"))) result += QStringLiteral("整");
    return sign + result;
}

QString AmountToCapitals(double amount) {
    if (!std::isfinite(amount)) return QString(QLatin1String(""));
    // Rounded to the fen as the figure beside it shows (2.675 as 2.68), then written with
    // fixed decimals: never "1e+20".
    return AmountToCapitals(QString::number(RoundShown(amount, 2), 'f', 2));
}

QMap<QString, QString> VoucherDigitCells(double amount) {
    static const char* const names[] = {"yuan",   "shi",    "bai",     "qian", "wan",
                                        "shiwan", "baiwan", "qianwan", "yi",   "shiyi"};
    QMap<QString, QString> cells;
    QString s = QString::number(RoundShown(amount, 2), 'f', 2);
    if (s == QLatin1String("-0.00")) s = QStringLiteral("0.00");
    // "#.00": no digit before the point for amounts below 1.
    const int zero = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (s.mid(zero, 2) == QLatin1String("0.")) s.remove(zero, 1);
    cells[QStringLiteral("fen")] = s.right(1);
    s.chop(1);
    cells[QStringLiteral("jiao")] = s.right(1);
    s.chop(2);
    for (const char* n : names) cells[QLatin1String(n)] = QString();
    // Each pass overwrites the "￥" left by the previous one: 123 ends with 3, 2, 1 in yuan, shi,
    // bai and "￥" in qian. Nine passes keep names[i + 1] within the array.
    for (int i = 0; i < 9 && !s.isEmpty(); ++i) {
        cells[QLatin1String(names[i])] = s.right(1);
        s.chop(1);
        cells[QLatin1String(names[i + 1])] = QStringLiteral("￥");
    }
    if (!s.isEmpty()) cells[QStringLiteral("shiyi")] = s.right(1);
    return cells;
}

QMap<QString, QString> VoucherParties(bool collection, const VoucherParty& company,
                                      const VoucherParty& partner) {
    const VoucherParty& payer = collection ? partner : company;
    const VoucherParty& payee = collection ? company : partner;
    return {{QStringLiteral("payerName"), payer.name},
            {QStringLiteral("payerTele"), payer.tele},
            {QStringLiteral("payerAddress"), payer.address},
            {QStringLiteral("payeeName"), payee.name},
            {QStringLiteral("payeeTele"), payee.tele},
            {QStringLiteral("payeeAddress"), payee.address}};
}

}  // namespace jxc
