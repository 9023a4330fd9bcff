// The digit cells and capitals of the collection voucher: the cells fill from the right,
// "￥" stands left of the highest integer digit and only where there is one, a negative
// amount's minus sign takes a cell of its own.

#include <gtest/gtest.h>

#include "capitals.h"
#include "fixture.h"
#include "globals.h"
#include "seeds.h"
#include "wlzwkh_logic.h"
#include "ywygl_logic.h"

using namespace jxc;

namespace {

const QStringList kCells = {"shiyi", "yi",  "qianwan", "baiwan", "shiwan", "wan",
                            "qian",  "bai", "shi",     "yuan",   "jiao",   "fen"};

// The twelve cells from left to right, an empty one shown as ".".
QString row(const QMap<QString, QString>& cells) {
    QString s;
    for (const QString& c : kCells)
        s += cells.value(c).isEmpty() ? QStringLiteral(".") : cells.value(c);
    return s;
}

TEST(CollectionVoucherCells, FillFromTheRight) {
    const struct {
        double amount;
        QString cells;
    } cases[] = {
        {1234.5, ".....￥123450"},
        {0.5, "..........50"},
        {0, "..........00"},
        {-1234.5, "....￥-123450"},
        {-0.5, "........￥-50"},
        {0.004, "..........00"},  // two decimals as printed
        {123456789, "￥12345678900"},
        {1234567890, "123456789000"},   // a tenth digit goes in without "￥"
        {12345678901, "234567890100"},  // further digits are not shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(row(CollectionVoucherDigitCells(c.amount)), c.cells) << c.amount;
}

class CollectionVoucherTest : public test::AccountSetTest {};

TEST_F(CollectionVoucherTest, VariablesNameTheCustomerAndTheAmountInCapitals) {
    test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
    companyShortName = QStringLiteral("农资店");
    QMap<QString, QString> v = CollectionVoucherVariables(test::seed::kCustomer, "KF1", "现金",
                                                          "尾款's", "李四", "admin", 1234.5);
    EXPECT_EQ(v["bTitle"], "农资店收款单");
    EXPECT_EQ(v["khName"], test::seed::kCustomerName);
    EXPECT_EQ(v["djh"], "KF1");
    EXPECT_EQ(v["pnote"], "尾款's");
    EXPECT_EQ(v["sf"], AmountToCapitals(QStringLiteral("1234.5")));
    EXPECT_FALSE(v["sf"].isEmpty());
    EXPECT_EQ(row(v), ".....￥123450");
    v = CollectionVoucherVariables(test::seed::kCustomer, "KF1", "", "", "", "", 0);
    EXPECT_EQ(v["sf"], "");
    EXPECT_EQ(row(v), "..........00");
}

}  // namespace
