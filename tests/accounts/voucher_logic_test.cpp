// The collection and payment vouchers of the account windows: the partner, the amount in
// capitals and the digit cells of every amount of the cell table.

#include <gtest/gtest.h>

#include "capitals.h"
#include "fixture.h"
#include "globals.h"
#include "seeds.h"
#include "voucher_cells.h"
#include "wlzwghs_logic.h"
#include "wlzwkh_logic.h"

using namespace jxc;

namespace {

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
    EXPECT_EQ(test::VoucherCellRow(v), ".....￥123450");
    v = CollectionVoucherVariables(test::seed::kCustomer, "KF1", "", "", "", "", 0);
    EXPECT_EQ(v["sf"], "");
    EXPECT_EQ(test::VoucherCellRow(v), "..........00");
}

TEST_F(CollectionVoucherTest, CollectionAndPaymentVouchersFillTheCellsAlike) {
    test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
    for (const test::VoucherCellCase& c : test::VoucherCellCases()) {
        const QMap<QString, QString> collection =
            CollectionVoucherVariables(test::seed::kCustomer, "KF1", "", "", "", "", c.amount);
        EXPECT_EQ(test::VoucherCellRow(collection), QString::fromUtf8(c.row)) << c.amount;
        const QMap<QString, QString> payment =
            PaymentVoucherVariables(test::seed::kSupplier, "GF1", "", "", "", "", c.amount);
        EXPECT_EQ(test::VoucherCellRow(payment), QString::fromUtf8(c.row)) << c.amount;
        EXPECT_EQ(payment.value("sf"), collection.value("sf")) << c.amount;
        // In words as the cells show the figure.
        EXPECT_EQ(collection.value("sf"), AmountToCapitals(c.amount)) << c.amount;
    }
}

}  // namespace
