#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "datamodule.h"
#include "hostile_numbers.h"
#include "numbers_logic.h"

using namespace jxc;
using jxc::test::HostileAccepted;
using jxc::test::HostileNumbers;

namespace {

const NumberField kBalance{.name = QStringLiteral("期初应付金额")};
const NumberField kQty{.name = QStringLiteral("数量"),
                       .kind = NumberKind::Quantity,
                       .notNumberText = QStringLiteral("数量必须为数字")};
const NumberField kCell{.name = QStringLiteral("单价"),
                        .style = NumberStyle::Plain,
                        .notNumberText = QStringLiteral("单价必须为数字")};

const QString kAmountRange = QStringLiteral("期初应付金额超出范围（绝对值不能超过100000000000）");
const QString kQtyRange = QStringLiteral("数量超出范围（绝对值不能超过1000000000）");
const QString kCellRange = QStringLiteral("单价超出范围（绝对值不能超过100000000000）");

// What the rule answers for a case in a field: empty when taken, else the field's text
// for no number (a text it cannot read, NaN, infinity) or for a value beyond the bound.
QString expectedRefusal(const test::HostileNumber& c, const NumberField& field,
                        const QString& rangeText, bool fromText) {
    const bool quantity = field.kind == NumberKind::Quantity;
    const bool money = field.style == NumberStyle::Money;
    if (HostileAccepted(c, quantity, money)) return {};
    const bool readable = std::isfinite(c.value) && (!fromText || !c.moneyOnly || money);
    return readable ? rangeText : field.notNumberMessage();
}

TEST(NumberRuleTest, HostileTextsAreRefusedWithTheFieldsTextOrTakenExactly) {
    struct Field {
        const NumberField* field;
        QString range;
    };
    for (const Field& f :
         {Field{&kBalance, kAmountRange}, Field{&kQty, kQtyRange}, Field{&kCell, kCellRange}}) {
        for (const test::HostileNumber& c : HostileNumbers()) {
            SCOPED_TRACE(std::string(c.label) + " as " + f.field->name.toStdString());
            double v = -7;
            const QString refusal = ParseNumber(c.text, *f.field, &v);
            const QString expected = expectedRefusal(c, *f.field, f.range, true);
            EXPECT_EQ(refusal, expected);
            if (expected.isEmpty()) {
                EXPECT_EQ(v, c.stored);
                EXPECT_FALSE(std::signbit(v) && v == 0) << "-0 must come back as 0";
                EXPECT_EQ(NumberOrNaN(c.text, *f.field), c.stored);
            } else {
                EXPECT_EQ(v, -7) << "a refused text leaves the value alone";
                // A window handing the text on as a double gets the same refusal from the
                // logic's check.
                EXPECT_EQ(CheckNumber(NumberOrNaN(c.text, *f.field), *f.field), expected);
            }
        }
    }
}

TEST(NumberRuleTest, HostileDoublesAreRefusedByTheCheck) {
    for (const test::HostileNumber& c : HostileNumbers()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckNumber(c.value, kBalance),
                  expectedRefusal(c, kBalance, kAmountRange, false));
        EXPECT_EQ(CheckNumber(c.value, kQty), expectedRefusal(c, kQty, kQtyRange, false));
    }
    // A float that became NaN is no number either.
    EXPECT_EQ(CheckNumber(std::numeric_limits<float>::quiet_NaN(), kQty), "数量必须为数字");
}

TEST(NumberRuleTest, ReadingAndEmptyBoxes) {
    double v = 0;
    for (const char* text : {"nan", "-nan", "inf", "-INF", "Infinity", "infinity", "1e309", "",
                             "  ", "12abc", "1.5e", "0x10"}) {
        EXPECT_FALSE(ReadNumber(QString::fromUtf8(text), NumberStyle::Money, &v)) << text;
        EXPECT_FALSE(ReadNumber(QString::fromUtf8(text), NumberStyle::Plain, &v)) << text;
    }
    // Boxes take the currency signs, thousands separators and blanks; cells do not.
    for (const char* text : {"￥1,234.5", "¥1234.5", "1 234.5", " 1234.5 "}) {
        ASSERT_TRUE(ReadNumber(QString::fromUtf8(text), NumberStyle::Money, &v)) << text;
        EXPECT_EQ(v, 1234.5) << text;
    }
    EXPECT_FALSE(ReadNumber(QStringLiteral("1,234.5"), NumberStyle::Plain, &v));
    // Read as written: rounding is the caller's (ParseNumber rounds to 4 decimals).
    ASSERT_TRUE(ReadNumber(QStringLiteral("2.00001"), NumberStyle::Plain, &v));
    EXPECT_EQ(v, 2.00001);
    ASSERT_EQ(ParseNumber(QStringLiteral("2.00006"), kCell, &v), QString());
    EXPECT_EQ(v, 2.0001);

    // An empty box is no number unless the field takes it as 0.
    EXPECT_EQ(ParseNumber(QString(), kQty, &v), "数量必须为数字");
    NumberField zero = kQty;
    zero.emptyIsZero = true;
    v = 5;
    EXPECT_EQ(ParseNumber(QStringLiteral(" "), zero, &v), QString());
    EXPECT_EQ(v, 0);
    EXPECT_EQ(NumberOrNaN(QString(), zero), 0);
    EXPECT_TRUE(std::isnan(NumberOrNaN(QString(), kQty)));
}

TEST(NumberRuleTest, DefaultTextsNameTheFieldAndTheLimit) {
    const NumberField price{.name = QStringLiteral("预设进价")};
    EXPECT_EQ(price.notNumberMessage(), "预设进价必须为数字！");
    EXPECT_EQ(CheckNumber(1e12, price), "预设进价超出范围（绝对值不能超过100000000000）");
    const NumberField own{.name = QStringLiteral("x"), .outOfRangeText = QStringLiteral("太大")};
    EXPECT_EQ(CheckNumber(-1e12, own), "太大");
}

TEST(NumberRuleTest, LineAmountStaysWithinTheAmountLimit) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const QString refused = QStringLiteral("金额超出范围（绝对值不能超过100000000000）");
    struct Case {
        double price, factor, qty;
        QString refusal;
    };
    const Case cases[] = {
        {1e6, 1, 1e5, {}},                   // exactly at the limit
        {-1e6, 1, 1e5, {}},                  // a return's negative amount
        {1e6, 1.0001, 1e5, refused},         // the factor pushes it over
        {1e11, 1, 1e9, refused},             // each within its own bound, the product not
        {100000000000.0001, 1, 1, refused},  // just beyond
        {2, nan, 3, refused},
        {1e308, 10, 1e308, refused},  // overflows to infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2 x %3").arg(c.price).arg(c.factor).arg(c.qty).toStdString());
        EXPECT_EQ(CheckLineAmount(c.price, c.factor, c.qty), c.refusal);
    }
    EXPECT_EQ(CheckLineAmount(1e6, 2, 1e5, QStringLiteral("期初库存金额")),
              "期初库存金额超出范围（绝对值不能超过100000000000）");
}

TEST(NumberRuleTest, RoundMoneyNeverTurnsALargeNumberIntoInfinity) {
    // 1e308 * 10000 overflows: the rounding must hand the number back, not infinity, so
    // that the rule refuses it as out of range instead of it being stored as inf.
    for (double v : {1e308, -1e308, 1e305, 1e16}) EXPECT_EQ(RoundMoney(v), v) << v;
    EXPECT_EQ(RoundMoney(123456789.12345), 123456789.1235);
    EXPECT_FALSE(std::signbit(RoundMoney(-0.0)));
    EXPECT_TRUE(std::isnan(RoundMoney(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
