// The supplier card of the purchase window: the supplier's data and totals, its quotes,
// the double click that opens the price dialog, and the doors that open the card and
// the line import.

#include "cgjh_ghs.h"

#include <QDialog>
#include <QLabel>
#include <QSqlQueryModel>

#include "cgjh_host.h"
#include "cgjh_import.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "modal.h"

using namespace jxc;

namespace {

// A missing label is recorded as a failure, yet the helper still returns an empty string, so the
// checks after it go on without touching a null pointer.
QString labelText(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

// Each test starts from supplier 100002 with two receipts, one return, one payment and two quotes.
// The card learns which supplier to show from the global currentSupplierCode, so a test switches
// suppliers by setting that and activating the card again.
class CgjhGhsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        // ghs_lwje is stored as -70 and the card is expected to show 70.00 as the amount owed.
        // That figure is not payable minus paid, which would be 130 - 100 = 30.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
            "ghs_lwje,ghs_default,ghs_forbid) values ('100002','丰收农资','王五','0531-1234',"
            "'济南','老客户',-70,0,0)");
        // Receipts of 100 and 50 (paid 30 and 50), a return of -20 (paid -20) and a
        // payment of 40: payable 130, paid 100.
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,j_yfje,j_sfje,j_qk) values "
            "('CJ1','100002',100,30,0),('CJ2','100002',50,50,0)");
        ExecSql(
            "insert into jxc_thd (gl_djh,ghs_sn,th_yfje,th_sfje,th_qk) values "
            "('CT1','100002',-20,-20,0)");
        // The payment counts towards the paid total only. Payable is 100 + 50 - 20 = 130, and paid
        // is 30 + 50 - 20 + 40 = 100.
        ExecSql("insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkje,gf_je) values ('GF1','100002',40,40)");
        for (const auto& [sn, name] : {std::pair{"A1", "尿素"}, std::pair{"A2", "复合肥"}})
            ExecSql(
                "insert into jxc_goods (g_sn,g_name,dw_name,g_jj,g_sj,g_tjsp,g_jy) values "
                "(?,?,'袋',10,15,0,0)",
                {QString::fromUtf8(sn), QString::fromUtf8(name)});
        // A2 is inserted first and has the earlier date, so the expected order A2, A1 cannot come
        // from sorting by goods code. The third quote belongs to supplier 100001 and must not
        // appear on the card of 100002, although it is for the same item A1.
        ExecSql(
            "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,gb_note) values "
            "('A2',88.5,'100002','2025-09-01','含运费'),('A1',9.5,'100002','2025-09-02',''),"
            "('A1',7,'100001','2025-09-03','')");
        currentSupplierCode = QStringLiteral("100002");
    }
    // These globals outlive a test. The price dialog and the modal handler are lambdas that
    // capture locals of the test by reference, so they must be dropped before another test could
    // call them.
    void TearDown() override {
        PurchaseDoors::priceDialog = nullptr;
        SetModalHandler(nullptr);
        currentSupplierCode.clear();
        openMode.clear();
        currentGoodsCode.clear();
        callerParam.clear();
        AccountSetTest::TearDown();
    }

    static DataGrid* quotes(QWidget* w) {
        auto* g = w->findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Goes through visibleRows() so that the codes come out in the order shown, each visible row
    // number being the one that value() expects.
    static QStringList quoteCodes(DataGrid* g) {
        QStringList codes;
        for (int row : g->visibleRows()) codes << g->value(row, "g_sn").toString();
        return codes;
    }
};

// The window title is there after construction, while the supplier's data is checked only after
// runActivate().
TEST_F(CgjhGhsTest, ShowsTheSupplierItsTotalsAndItsQuotesInQuoteOrder) {
    TF_Cgjh_Ghs w;
    EXPECT_EQ(w.windowTitle(), "往来单位管理");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "丰收农资");
    EXPECT_EQ(labelText(&w, "lblLxr"), "王五");
    EXPECT_EQ(labelText(&w, "lblTele"), "0531-1234");
    EXPECT_EQ(labelText(&w, "lblAddress"), "济南");
    EXPECT_EQ(labelText(&w, "lblNote"), "老客户");
    EXPECT_EQ(labelText(&w, "lblYfje"), "130.00 元");
    EXPECT_EQ(labelText(&w, "lblSfje"), "100.00 元");
    EXPECT_EQ(labelText(&w, "lblWfje"), "70.00 元");

    DataGrid* g = quotes(&w);
    EXPECT_EQ(quoteCodes(g), (QStringList{"A2", "A1"}));
    const int first = g->visibleRows().value(0);
    EXPECT_DOUBLE_EQ(g->value(first, "gb_bj").toDouble(), 88.5);
    EXPECT_EQ(g->value(first, "gb_note").toString(), "含运费");
    EXPECT_EQ(g->value(first, "g_name").toString(), "复合肥");
    EXPECT_EQ(g->footerText(0), "合计：2");

    // Closing closes the quote list.
    w.reject();
    // The quote list lives in the named query Q_Zjbj of the data module, not in the card, so it
    // can be inspected after the card is closed.
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Zjbj")->rowCount(), 0);
}

// One card is activated three times, for a supplier without quotes, one with two and one that does
// not exist. Going from empty to full and back shows that labels, totals and footer are all
// replaced on activation.
TEST_F(CgjhGhsTest, ASupplierWithoutQuotesAndTheDefaultSupplier) {
    TF_Cgjh_Ghs w;
    currentSupplierCode = QStringLiteral("100001");
    // Removes the quote of 7 that SetUp gave this supplier, so the list is empty while the
    // supplier itself exists.
    ExecSql("delete from jxc_ghsbj where ghs_sn='100001'");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "普通供货商");
    EXPECT_EQ(labelText(&w, "lblYfje"), "0.00 元");
    EXPECT_EQ(labelText(&w, "lblSfje"), "0.00 元");
    EXPECT_EQ(labelText(&w, "lblWfje"), "0.00 元");
    EXPECT_EQ(quotes(&w)->rowCount(), 0);
    EXPECT_EQ(quotes(&w)->footerText(0), "合计：0");

    // Another supplier shown next: nothing of the one before stays.
    currentSupplierCode = QStringLiteral("100002");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblYfje"), "130.00 元");
    EXPECT_EQ(quotes(&w)->footerText(0), "合计：2");
    // No supplier has this code: the name goes blank and the totals fall to zero instead of
    // keeping the 130.00 of the activation before.
    currentSupplierCode = QStringLiteral("999999");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "");
    EXPECT_EQ(labelText(&w, "lblYfje"), "0.00 元");
    EXPECT_EQ(quotes(&w)->footerText(0), "合计：0");
}

TEST_F(CgjhGhsTest, DoubleClickOpensThePriceDialogForTheQuoteAndReloadsTheQuotes) {
    TF_Cgjh_Ghs w;
    w.runActivate();
    DataGrid* g = quotes(&w);
    // The second visible row is A1 at 9.5, which the dialog must later receive as its goods code
    // and price.
    const int second = g->visibleRows().value(1);

    // Without the price dialog nothing happens.
    PurchaseDoors::priceDialog = nullptr;
    // Calls the handler directly. With the door empty it must leave before it sets the mode or the
    // goods code, so both globals keep their empty values.
    w.quoteActivated(second);
    EXPECT_EQ(openMode, "");
    EXPECT_EQ(currentGoodsCode, "");

    QString seenMode, seenGoods, seenPrice;
    // The values are copied while the dialog is open, because callerParam is empty again once the
    // handler returns.
    PurchaseDoors::priceDialog = [&] {
        seenMode = openMode;
        seenGoods = currentGoodsCode;
        seenPrice = callerParam;
        // The price dialog loads the item's quotes into the same query.
        F_DataModule->OpenNamedQuery("Q_Zjbj",
                                     "select a.g_sn,b.gb_bj from jxc_goods a,jxc_ghsbj b where "
                                     "a.g_sn=b.g_sn and b.g_sn='A1' and b.ghs_sn='100001'");
    };
    // Goes through the grid's signal this time, so the connection between grid and card is tested
    // along with the handler.
    emit g->rowActivated(second);
    EXPECT_EQ(seenMode, "3");
    EXPECT_EQ(seenGoods, "A1");
    EXPECT_EQ(seenPrice, "9.5");
    EXPECT_EQ(callerParam, "");
    // Afterwards the list holds this supplier's quotes again.
    EXPECT_EQ(quoteCodes(g), (QStringList{"A2", "A1"}));
    EXPECT_EQ(g->footerText(0), "合计：2");
}

// Both doors are emptied first, so finding them set afterwards proves that the registration filled
// them.
TEST_F(CgjhGhsTest, TheDoorsOpenTheCardAndTheImport) {
    PurchaseDoors::lineImport = nullptr;
    PurchaseDoors::supplierCard = nullptr;
    RegisterCgjhImportAndCard();
    ASSERT_TRUE(PurchaseDoors::lineImport);
    ASSERT_TRUE(PurchaseDoors::supplierCard);

    QStringList shown;
    // The handler takes the place of the user: it notes the title and answers Rejected. It
    // activates only the card, which must then show the supplier selected in SetUp.
    SetModalHandler([&](QDialog* d) {
        shown << d->windowTitle();
        if (auto* card = qobject_cast<TF_Cgjh_Ghs*>(d)) {
            card->runActivate();
            EXPECT_EQ(labelText(card, "lblName"), "丰收农资");
        }
        return int(QDialog::Rejected);
    });
    PurchaseDoors::supplierCard();
    PurchaseDoors::lineImport();
    PurchaseDoors::supplierCard();
    EXPECT_EQ(shown, (QStringList{"往来单位管理", "采购单据导入", "往来单位管理"}));
    // Created once and kept.
    ASSERT_NE(F_Cgjh_Ghs, nullptr);
    ASSERT_NE(F_Cgjh_Import, nullptr);
    // The doors keep their windows in global pointers. Deleting a window and clearing its pointer
    // together keeps later code from using a dead one.
    delete F_Cgjh_Ghs;
    F_Cgjh_Ghs = nullptr;
    delete F_Cgjh_Import;
    F_Cgjh_Import = nullptr;
    PurchaseDoors::lineImport = nullptr;
    PurchaseDoors::supplierCard = nullptr;
}

}  // namespace
