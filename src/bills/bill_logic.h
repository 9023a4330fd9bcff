#pragma once
// What every bill kind shares without widgets: the discount item, the settlement choices
// of an unpaid difference and the decimal text of amounts in statements.

#include <QString>

namespace jxc {

// The pseudo goods item that carries a granted discount as a line of quantity 0.
inline const QString kDiscountGoodsSn = QStringLiteral("00000000");

// Settlement of an unpaid difference (payable above paid), as the difference dialog
// returns it in dialogResult.
inline const QString kSettleFromPrepayment = QStringLiteral("yfk");
inline const QString kSettleDiscount = QStringLiteral("yh");
inline const QString kSettleOwing = QStringLiteral("qk");

// A number as statements and log notes write it: decimal text in general format
// (no thousands separators, no fixed decimals): 30, 12.5, -0.25. What the user sees
// of an amount goes through MoneyDisplay instead.
QString DecimalText(double value);

// A pattern for "like ? escape '\'" that finds the text anywhere: "%", "_" and the
// backslash in the text are matched as themselves.
QString LikeContains(const QString& text);
// The same for texts that begin with the text.
QString LikeStartsWith(const QString& text);

}  // namespace jxc
