/*
 * Turns cell values into the text the grid shows and gives cells their order. ColumnKind::display
 * chooses the route: a display format goes to FormatNumber, which splits it into sections, parses
 * the one that fits the sign into a NumberPattern and prints the digits by it; without a format
 * the column's type and decimals decide. Nothing is kept between calls, so a format is parsed
 * again for each value and the red colour is asked of the skin each time.
 */
#include "datagrid_formats.h"

#include <QStringList>
#include <cmath>

#include "money_display.h"
#include "skins.h"

namespace jxc {

QColor cxStyleRed() {
    return Skins::toneColour(TextTone::Alert);
}

namespace {

// Splits a display format at ";" outside quotes.
QStringList formatSections(const QString& format) {
    // Quotes stay in the sections because parsePattern still needs them to tell literal text from
    // digit characters. An empty format yields one empty section.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// One parsed section: "0.0#" gives minDecimals 1 and maxDecimals 2, so up to two decimals print
// and the second is dropped when it is zero.
struct NumberPattern {
    QString prefix, suffix;
    bool grouping = false;
    bool hasDigits = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// For "￥,0.00" the "￥" goes to the prefix, the comma turns grouping on, and the two zeros after
// the point set both decimal counts to 2.
NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool inDigits = false, seenDigits = false, afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigits ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            if (inDigits) inDigits = false;
            continue;
        }
        const bool digitChar = c == u'0' || c == u'#' || c == u',' || c == u'.';
        // Only the first run of digit characters describes the number; once other text or a quote
        // has ended it, later ones are printed as suffix text.
        if (digitChar && (!seenDigits || inDigits)) {
            inDigits = seenDigits = true;
            if (c == u'0' || c == u'#') p.hasDigits = true;
            if (c == u',') p.grouping = true;
            if (c == u'.') afterPoint = true;
            if (afterPoint && c == u'0') p.minDecimals++, p.maxDecimals++;
            if (afterPoint && c == u'#') p.maxDecimals++;
        } else {
            inDigits = false;
            (seenDigits ? p.suffix : p.prefix) += c;
        }
    }
    return p;
}

// Expects bare digits without sign or point. For "1234567" a comma goes in where 6 and then 3
// digits remain, giving "1,234,567".
QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

QString formatWith(double absValue, const NumberPattern& p) {
    if (!p.hasDigits) return p.prefix + p.suffix;  // a section of text only
    QString text = QString::number(absValue, 'f', p.maxDecimals);
    if (p.maxDecimals > p.minDecimals) {
        // Only optional decimals may be trimmed: 1.5 under "0.0##" prints as "1.500", keep is 5 -
        // 2 = 3, and the result is "1.5". With no required decimals the point can be left at the
        // end and goes too.
        int keep = int(text.size()) - (p.maxDecimals - p.minDecimals);
        while (text.size() > keep && text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    if (p.grouping) {
        const int point = int(text.indexOf(u'.'));
        const QString intPart = point < 0 ? text : text.left(point);
        const QString rest = point < 0 ? QString() : text.mid(point);
        text = groupThousands(intPart) + rest;
    }
    return p.prefix + text + p.suffix;
}

// Text made of digits is not a number here, so two such cells compare as text.
bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString GridPlainNumber(double v) {
    // Four decimals are always printed first, so trimming zeros stops at the point and 100 does
    // not shrink to 1. A tiny negative such as -0.00001 ends as "-0", hence the last check.
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

int CompareGridCells(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (isNumberType(a) && isNumberType(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// The section is chosen by the rounded value, not the given one: -0.001 at two decimals counts as
// zero and gets no minus sign. The first section's decimals set the rounding for the other
// sections as well.
QString FormatNumber(double value, const QString& format) {
    const QStringList sections = formatSections(format);
    const NumberPattern first = parsePattern(sections.value(0));
    // Stored amounts have 4 decimals: round those half away from zero, as every shown
    // amount is rounded.
    double rounded;
    if (first.maxDecimals <= 4) {
        rounded = RoundShown(value, first.maxDecimals);
    } else {
        const double factor = std::pow(10.0, first.maxDecimals);
        rounded = std::round(value * factor) / factor;
    }
    if (rounded < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatWith(-rounded, parsePattern(sections[1]));
    if (rounded == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatWith(0, parsePattern(sections[2]));
    const QString text = formatWith(std::fabs(rounded), first);
    return rounded < 0 ? QStringLiteral("-") + text : text;
}

QString ColumnKind::display(const QVariant& value) const {
    if (value.isNull() || !value.isValid()) return {};
    switch (type) {
        case Type::Text:
            return value.toString();
        case Type::Integer: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            // A value that does not convert to a number is shown as its own text rather than as 0.
            if (!ok) return value.toString();
            if (!format.isEmpty()) return FormatNumber(d, format);
            return QString::number(qint64(std::llround(d)));
        }
        case Type::Money:
        case Type::Quantity: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) return value.toString();
            if (!format.isEmpty()) return FormatNumber(d, format);
            if (type == Type::Money && decimals == 2) return MoneyDisplay(d);
            QString s = QString::number(decimals <= 4 ? RoundShown(d, decimals) : d, 'f', decimals);
            // Removes the sign when only zeros are left, so "-0.00" shows as "0.00".
            if (s.startsWith(u'-') && s.mid(1).toDouble() == 0) s = s.mid(1);
            return s;
        }
    }
    return value.toString();
}

}  // namespace jxc
