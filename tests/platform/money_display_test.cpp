#include "money_display.h"

#include <gtest/gtest.h>

#include <limits>

#include "datagrid_formats.h"
#include "qt_print.h"

using namespace jxc;

// Amounts show with two decimals, rounded half away from zero from the 4 stored decimals.
TEST(MoneyDisplay, TableOfAmounts) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0.00"},           {0.5, "0.50"},
        {1234.5, "1234.50"},   {6427.5, "6427.50"},
        {-0.25, "-0.25"},      {12.3456, "12.35"},
        {1e6, "1000000.00"},   {0.005, "0.01"},
        {-0.005, "-0.01"},     {2.675, "2.68"},    // just below 2.675 as a double, 2.6750 as stored
        {1.005, "1.01"},       {2.67449, "2.67"},  // 2.6745 stored
        {-0.004, "0.00"},                          // never "-0.00"
        {-1e-9, "0.00"},       {99999999999.99, "99999999999.99"},
        {-3427.5, "-3427.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyDisplay(c.value), QString::fromLatin1(c.shown)) << c.value;
        EXPECT_EQ(MoneyDisplayYuan(c.value), QStringLiteral("￥") + QString::fromLatin1(c.shown))
            << c.value;
    }
    EXPECT_EQ(MoneyDisplay(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(MoneyDisplayYuan(std::numeric_limits<double>::infinity()), QString());
}

// The grids' money columns and display formats round the same way.
TEST(MoneyDisplay, GridsRoundLikeEveryOtherAmount) {
    EXPECT_EQ(ColumnKind::Money(2).display(2.675), "2.68");
    EXPECT_EQ(ColumnKind::Money(2).display(-0.001), "0.00");
    EXPECT_EQ(ColumnKind::Money(2, QStringLiteral("￥,0.00;￥-,0.00")).display(1234.565),
              "￥1,234.57");
    EXPECT_EQ(FormatNumber(-2.675, QStringLiteral("￥,0.00;￥-,0.00")), "￥-2.68");
    // Quantities keep their own decimals.
    EXPECT_EQ(ColumnKind::Quantity(3).display(1.2345), "1.235");
    EXPECT_DOUBLE_EQ(RoundShown(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundShown(12.34567, 4), 12.3457);
}

// Quantities print as stored (4 decimals) without trailing zeros, as a bill's lines
// and its total show them.
TEST(MoneyDisplay, QuantitiesInTheirShortestForm) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {30, "30"},       {50, "50"},         {2.5, "2.5"},        {0.125, "0.125"},
        {-3, "-3"},       {0, "0"},           {-0.00004, "0"},     {1.23456, "1.2346"},
        {19.25, "19.25"}, {0.1 + 0.2, "0.3"}, {1e9, "1000000000"}, {-0.5, "-0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuantityDisplay(c.value), QString::fromLatin1(c.shown));
    EXPECT_EQ(QuantityDisplay(std::numeric_limits<double>::quiet_NaN()), QString());
}
