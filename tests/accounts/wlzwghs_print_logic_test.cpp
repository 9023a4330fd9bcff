// The supplier side's print variables: a receipt and a return from the bill list (the
// return shown positive), the same from a money-journal row (amounts from the stored
// header), a payment voucher from the list and from a journal row (negated), and a kind
// that prints nothing.

#include "capitals.h"
#include "globals.h"
#include "payables_fixture.h"
#include "wlzwghs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class WlzwGhsPrintTest : public PayablesTest {};

TEST_F(WlzwGhsPrintTest, VariablesByKindAndSource) {
    postReceipt(kR1, seed::kGoodsA, 10, 10, 30);
    postReceipt(kR2, seed::kGoodsA, 10, 5, 50);
    postReturn(seed::kGoodsA, 10, 4, 25);
    struct Case {
        const char* name;
        SupplierPrintRow row;
        double due, paid;  // the amounts the capitals must show
    };
    const auto row = [](const QString& no, double yf, double sf, bool journal) {
        SupplierPrintRow r;
        r.ghsSn = seed::kSupplier;
        r.number = no;
        r.warehouse = seed::kWarehouseName;
        r.date = kReceiptDate;
        r.handler = seed::kPurchaseHandlerName;
        r.due = yf;
        r.paid = sf;
        r.journalRow = journal;
        return r;
    };
    const Case cases[] = {
        {"receipt from the list", row(kR1, 100, 30, false), 100, 30},
        {"return from the list: stored negative, shown positive", row(kCt1, -40, -25, false), 40,
         25},
        {"receipt from a journal row: the stored header's amounts", row(kR1, 0, -30, true), 100,
         30},
        {"return from a journal row", row(kCt1, 0, 25, true), 40, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QString, QString> v = SupplierPrintVariables(c.row);
        EXPECT_EQ(v.value("yf"), AmountToCapitals(MoneyText(c.due)));
        EXPECT_EQ(v.value("sf"), AmountToCapitals(MoneyText(c.paid)));
        EXPECT_EQ(v.value("ghsName"), seed::kSupplierName);
        EXPECT_EQ(v.value("ckName"), seed::kWarehouseName);
        EXPECT_EQ(v.value("jhDate"), kReceiptDate);
        EXPECT_EQ(v.value("uName"), seed::kPurchaseHandlerName);
    }

    // A payment voucher: the list's paid amount; a journal row's amount negated.
    SupplierPrintRow voucher = row(kG1, 0, 1234.5, false);
    voucher.kind = QStringLiteral("现金");
    QMap<QString, QString> v = SupplierPrintVariables(voucher);
    EXPECT_EQ(v.value("bTitle"), companyShortName + "付款单");
    EXPECT_EQ(v.value("fkfs"), "现金");
    EXPECT_EQ(v.value("sf"), AmountToCapitals(QStringLiteral("1234.5")));
    EXPECT_EQ(QStringList({v.value("wan"), v.value("qian"), v.value("bai"), v.value("shi"),
                           v.value("yuan"), v.value("jiao"), v.value("fen")}),
              QStringList({"￥", "1", "2", "3", "4", "5", "0"}));
    voucher.journalRow = true;
    voucher.paid = -60;
    v = SupplierPrintVariables(voucher);
    EXPECT_EQ(v.value("sf"), AmountToCapitals(QStringLiteral("60")));

    // A deposit's journal row prints nothing.
    EXPECT_TRUE(
        SupplierPrintVariables(row(QStringLiteral("CR240315010001"), 5, 5, true)).isEmpty());
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
