// The collection and payment vouchers of the account windows: the partner, who pays whom,
// the amount in capitals and the digit cells of every amount of the cell table.

#include <gtest/gtest.h>

#include "capitals.h"
#include "company_texts.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "seeds.h"
#include "settings.h"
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

// The payer's and payee's columns follow the money: the customer pays the company on a
// collection, the company pays the supplier on a payment. The company's texts are those
// stored, so an emptied short name leaves the bare title.
TEST_F(CollectionVoucherTest, PayerAndPayeeFollowTheMoneyAndTheTitleTheStoredShortName) {
    test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
    const test::KeepCompanyTexts kept;
    ExecSql("update jxc_company set c_name='绿野农资店', c_tele='', c_jc='', c_address='合肥'");
    ExecSql("update jxc_khxx set kh_tele='111', kh_address='甲地' where kh_sn=?",
            {test::seed::kCustomer});
    ExecSql("update jxc_ghsxx set ghs_tele='222', ghs_address='乙地' where ghs_sn=?",
            {test::seed::kSupplier});
    LoadSystemSettings();
    const QStringList company = {"绿野农资店", "", "合肥"};
    struct Case {
        const char* what;
        QMap<QString, QString> vars;
        QString title;
        QStringList payer, payee;
    } cases[] = {
        {"collection",
         CollectionVoucherVariables(test::seed::kCustomer, "KF1", "", "", "", "", 1),
         "收款单",
         {test::seed::kCustomerName, "111", "甲地"},
         company},
        {"payment",
         PaymentVoucherVariables(test::seed::kSupplier, "GF1", "", "", "", "", 1),
         "付款单",
         company,
         {test::seed::kSupplierName, "222", "乙地"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.vars.value("bTitle"), c.title);
        EXPECT_EQ((QStringList{c.vars.value("payerName"), c.vars.value("payerTele"),
                               c.vars.value("payerAddress")}),
                  c.payer);
        EXPECT_EQ((QStringList{c.vars.value("payeeName"), c.vars.value("payeeTele"),
                               c.vars.value("payeeAddress")}),
                  c.payee);
    }
}

}  // namespace
