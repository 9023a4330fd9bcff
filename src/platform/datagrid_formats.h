#pragma once
// How the list grid shows values: the red-text style, number display formats and the
// kind of a column, plus the cell comparison and plain number text that its sorting,
// locating and footers share.

#include <QColor>
#include <QString>
#include <QVariant>

namespace jxc {

// The red-text style of highlighted cells and footer sums: the alert tone of the skin in use.
QColor cxStyleRed();

// Formats a number with a display format of the form "￥,0.00;￥-,0.00": sections for
// positive and negative (and zero) values separated by ";", "0" a required digit, "#"
// an optional one, "," anywhere in the digits asks for thousands separators, "." the
// decimal point, any other character (or text in quotes) printed as it stands. The
// negative section prints the absolute value; without one, "-" leads the positive form.
QString FormatNumber(double value, const QString& format);

// How a column shows its values.
struct ColumnKind {
    enum class Type { Text, Money, Quantity, Integer };
    Type type = Type::Text;
    int decimals = 0;  // fixed decimals of Money and Quantity
    QString format;    // optional display format (see FormatNumber); wins over decimals

    static ColumnKind Text() { return {}; }
    static ColumnKind Money(int decimals = 2, const QString& format = {}) {
        return {Type::Money, decimals, format};
    }
    static ColumnKind Quantity(int decimals = 2, const QString& format = {}) {
        return {Type::Quantity, decimals, format};
    }
    static ColumnKind Integer() { return {Type::Integer, 0, {}}; }
    // A rate in per cent (a margin, a turnover): worked out to two decimals and shown with
    // both, "33.33", "25.00", "0.00".
    static ColumnKind Percent() { return {Type::Quantity, 2, QStringLiteral("0.00;-0.00")}; }

    bool isNumeric() const { return type != Type::Text; }
    // The text the grid shows for a value of this column; null shows as empty.
    QString display(const QVariant& value) const;
};

// Shortest decimal form of an amount (at most 4 decimals, "0" for minus zero): a sum
// under a text column.
QString GridPlainNumber(double v);

// Order of two cells: nulls first, numbers by value, texts ignoring case.
int CompareGridCells(const QVariant& a, const QVariant& b);

}  // namespace jxc
