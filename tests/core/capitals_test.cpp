/*
 * Checks the wording of amounts in Chinese capital numerals: from decimal text, from doubles, then
 * the digit and unit helpers and the row of digit cells. The tests are tables of input and
 * expected text, and a mismatch prints the input that caused it. Zero and refused text both give
 * an empty result, so a caller can't tell them apart.
 */
#include "capitals.h"

#include <gtest/gtest.h>

#include "qt_print.h"
#include "voucher_cells.h"

using namespace jxc;

TEST(AmountToCapitalsTest, AmountsAsText) {
    struct Case {
        const char* amount;
        const char* capitals;
    };
    // 整 closes only amounts without 角 and 分, and a run of zeros between digits is read as one 零:
    // 100100.01 has one before 壹佰 and one before 壹分. Zero takes no sign, so "-0.00" is empty.
    const Case cases[] = {
        // below one yuan: no 元
        {"0.53", "伍角叁分"},
        {"0.05", "伍分"},
        {".5", "伍角"},
        // whole yuan
        {"1", "壹元整"},
        {"1.00", "壹元整"},
        {"10.00", "壹拾元整"},
        {"12.3", "壹拾贰元叁角"},
        {"1.05", "壹元零伍分"},
        {"1.50", "壹元伍角"},
        // zeros inside and group words
        {"1001.00", "壹仟零壹元整"},
        {"10000.00", "壹万元整"},
        {"105000", "壹拾万伍仟元整"},
        {"100100.01", "壹拾万零壹佰元零壹分"},
        {"1000010.50", "壹佰万零壹拾元伍角"},
        {"20000005", "贰仟万零伍元整"},
        {"100000000", "壹亿元整"},
        {"100010000", "壹亿零壹万元整"},
        {"120000000", "壹亿贰仟万元整"},
        {"1000000000000", "壹万亿元整"},
        {"007.10", "柒元壹角"},
        // the largest amount with unit words: 28 digits before the point
        {"9999999999999999999999999999",
         "玖仟玖佰玖拾玖亿亿亿玖仟玖佰玖拾玖万亿亿玖仟玖佰玖拾玖亿亿玖仟玖佰玖拾玖万亿玖仟玖佰"
         "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        // negative
        {"-45.67", "负肆拾伍元陆角柒分"},
        {"-100", "负壹佰元整"},
        // the third decimal is dropped, not rounded
        {"12.345", "壹拾贰元叁角肆分"},
        {"0.009", ""},
        // zero and refused texts
        {"0", ""},
        {"0.00", ""},
        {"-0.00", ""},
        {"", ""},
        {"-", ""},
        {"1,234.00", ""},
        {"1.2.3", ""},
        {"12a", ""},
        {"1e5", ""},
        {" 12", ""},
        // beyond the unit words
        {"10000000000000000000000000000", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountToCapitals(QString::fromUtf8(c.amount)), QString::fromUtf8(c.capitals))
            << "amount " << c.amount;
}

TEST(AmountToCapitalsTest, AmountsAsNumbersUseFixedDecimals) {
    struct Case {
        double amount;
        const char* capitals;
    };
    // Unlike text, doubles are rounded to two decimals: 0.125 becomes 0.13, while the text
    // "12.345" loses its 5. -0.001 rounds to zero and gives no lone 负.
    const Case cases[] = {
        {0.53, "伍角叁分"},
        {1000010.5, "壹佰万零壹拾元伍角"},
        {-45.67, "负肆拾伍元陆角柒分"},
        {0.0, ""},
        {-0.001, ""},
        {0.125, "壹角叁分"},
        // in words as the figure shows it: 2.675 lies just below in binary, shows as 2.68
        {2.675, "贰元陆角捌分"},
        {-2.675, "负贰元陆角捌分"},
        // large amounts would print as 1e+20 in exponent form
        {1e20, "壹万亿亿元整"},
        {12345678901.0, "壹佰贰拾叁亿肆仟伍佰陆拾柒万捌仟玖佰零壹元整"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountToCapitals(c.amount), QString::fromUtf8(c.capitals))
            << "amount " << c.amount;
}

TEST(AmountToCapitalsTest, DigitsAndUnitWords) {
    EXPECT_EQ(DigitToCapital(QLatin1Char('0')), QStringLiteral("零"));
    EXPECT_EQ(DigitToCapital(QLatin1Char('6')), QStringLiteral("陆"));
    EXPECT_EQ(DigitToCapital(QLatin1Char('9')), QStringLiteral("玖"));
    EXPECT_EQ(DigitToCapital(QLatin1Char('.')), QString());
    // Positions count digits from the right, starting with 分 at 1 and skipping the point. The 元
    // digit is 3 and has no word of its own, 拾 is 4, 万 is 7. Position 30 is the 28th digit before
    // the point, the last one with a word.
    const std::pair<int, const char*> units[] = {
        {0, ""},        {1, "分"},  {2, "角"},    {3, ""},      {4, "拾"},
        {7, "万"},      {11, "亿"}, {15, "万亿"}, {19, "亿亿"}, {23, "万亿亿"},
        {27, "亿亿亿"}, {30, "仟"}, {31, ""},
    };
    for (const auto& [p, word] : units)
        EXPECT_EQ(CapitalUnitName(p), QString::fromUtf8(word)) << "position " << p;
}

TEST(VoucherDigitCellsTest, CellsFillFromTheRight) {
    // The cases come from a shared header, and the cells are flattened to one text so that a whole
    // row is compared at once.
    for (const test::VoucherCellCase& c : test::VoucherCellCases())
        EXPECT_EQ(test::VoucherCellRow(VoucherDigitCells(c.amount)), QString::fromUtf8(c.row))
            << "amount " << c.amount;
}
