#pragma once
// Amounts as the user sees them: two decimals, whatever the stored precision. Amounts
// are stored with 4 decimals; the shown figure is the stored one rounded half away from
// zero, so 2.675 (stored as 2.6750) shows as 2.68 although the binary double lies just
// below. Quantities print in their own shortest form (QuantityDisplay).

#include <QString>

namespace jxc {

// Rounds to the 4 stored decimals, then half away from zero to `decimals` (0..4).
double RoundShown(double value, int decimals);

// "6427.50", "-0.25", "0.00" (never "-0.00"); "" for NaN or infinity.
QString MoneyDisplay(double value);
// The same with the currency sign in front: "￥6427.50", "￥-0.25".
QString MoneyDisplayYuan(double value);

// A quantity as printed bills show it, in their lines and under them alike: the stored
// figure (4 decimals) without trailing zeros: "30", "2.5", "0.125", "-3"; "0" (never
// "-0"); "" for NaN or infinity.
QString QuantityDisplay(double value);

}  // namespace jxc
