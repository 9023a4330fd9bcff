#pragma once
// The one rule for every number that comes from outside (typed into a box, read from a
// workbook cell, handed to a logic routine): finite, and within bounds that keep four
// decimals exact in a double. An amount or price of at most 10^11 with four decimals is
// at most 10^15 steps of 0.0001, below 2^53, so every such value rounds and adds exactly.
//
// Text that Qt's toDouble reads but that is no amount ("nan", "inf", "-INF") is no number
// here, nor is one it refuses ("Infinity", "1e309", "abc95").
//
// A window reads its box with ParseNumber (or NumberOrNaN when it hands a struct to a
// logic routine), and the logic routine checks the double with CheckNumber against the
// same field: one rule, one text for each refusal.

#include <QString>

namespace jxc {

// Amounts, prices, costs and the rates kept in money columns.
inline constexpr double kAmountLimit = 1e11;
// Quantities and stock levels.
inline constexpr double kQuantityLimit = 1e9;

enum class NumberKind { Amount, Quantity };
double NumberLimit(NumberKind kind);

// How a text is written: Money, as the price and quantity boxes take it (the currency
// signs "￥" and "¥", thousands separators "," and blanks are dropped); Plain, as it
// stands (trimmed), as workbook cells and the commission box take it.
enum class NumberStyle { Money, Plain };

// A number field as its refusals name it.
struct NumberField {
    QString name{};  // "预设进价", "期初应付"
    NumberKind kind = NumberKind::Amount;
    NumberStyle style = NumberStyle::Money;
    bool emptyIsZero = false;  // an empty text reads as 0 rather than as no number
    QString notNumberText{};   // empty: name + "必须为数字！"
    QString outOfRangeText{};  // empty: name + "超出范围（绝对值不能超过<limit>）"

    QString notNumberMessage() const;
    QString outOfRangeMessage() const;
};

// The text as a finite number: true and *value (as read, -0 as 0), or false with *value
// untouched. No bound is applied and nothing is rounded; an empty text is no number.
bool ReadNumber(const QString& text, NumberStyle style, double* value);

// The refusal of a value, empty when it passes: NaN or infinity gets the field's
// not-a-number text, a value beyond the kind's limit (after rounding to 4 decimals) its
// out-of-range text. -0 passes as 0.
QString CheckNumber(double value, const NumberField& field);

// ReadNumber and CheckNumber in one: the refusal, or empty with *value set (rounded to 4
// decimals). An empty text is 0 when the field says so.
QString ParseNumber(const QString& text, const NumberField& field, double* value);

// The value of a box for a window that hands its input to a logic routine as doubles:
// the number, or NaN when the text is no number, so that the routine's CheckNumber
// refuses it with the field's text. Bounds are left to that check.
double NumberOrNaN(const QString& text, const NumberField& field);

// A line's amount price x factor x quantity within the amount limit: the refusal naming
// the amount (default "金额"), or empty. Non-finite factors are refused the same way.
QString CheckLineAmount(double price, double factor, double qty,
                        const QString& amountName = QStringLiteral("金额"));

}  // namespace jxc
