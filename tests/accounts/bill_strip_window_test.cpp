// A bill window's account strip follows what the windows it opens do to its partner: the
// sales window's "客户账目" reads the customer's figures again when the customer account
// window it opened returns, after a collection was taken there.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>

#include "accounts_fixture.h"
#include "books.h"
#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "money_display.h"
#include "spxs.h"
#include "windows.h"
#include "wlzwkh.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class BillStripTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        curRoleSn = QStringLiteral("100001");
        billApprovalOn = QStringLiteral("1");
        cashBankOn = QStringLiteral("1");
        salePriceMode = QStringLiteral("0");
        autoPrintOn = QStringLiteral("0");
        RegisterProgramWindows();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Spxs, F_Spxs = nullptr;
        delete F_WlzwKh, F_WlzwKh = nullptr;
        for (QString* g : {&billMode, &callerTag, &callerParam, &openMode, &presetText}) g->clear();
        AccountsTest::TearDown();
    }
    static QStringList strip(QWidget* w) {
        QStringList out;
        for (const char* name : {"urlYsje", "urlSsje", "urlWsje"})
            out << child<QLabel>(w, name)->text();
        return out;
    }
    static QStringList figures(double payable, double paid, double open) {
        QStringList out;
        for (double v : {payable, paid, open}) out << MoneyDisplay(v) + " 元";
        return out;
    }
};

TEST_F(BillStripTest, StripIsReadAgainWhenTheAccountWindowReturns) {
    // 甲客户 bought for 275 and paid 150.
    postSale(kS1, seed::kGoodsA, 27.5, 10, 150);
    billMode = QStringLiteral("spxs");
    TF_Spxs* w = EnsureSpxs();
    w->show();
    w->openCustomerChooser();
    ASSERT_TRUE(w->customerGrid()->locate("kh_sn", seed::kCustomer));
    click(w, "btnKhChoose");
    ASSERT_TRUE(child<QFrame>(w, "pnlKhZm")->isVisible());
    EXPECT_EQ(strip(w), figures(275, 150, 125));

    // 客户往来帐务 → 我方收款: 20 collected on the bill while the account window is open.
    QStringList opened;
    SetModalHandler([&](QDialog* d) {
        opened << d->objectName();
        collect(kS1, 20, QStringLiteral("qk"));
        return int(QDialog::Rejected);
    });
    child<QAction>(w, "actKhWlzw")->trigger();
    SetModalHandler(nullptr);
    EXPECT_EQ(opened, QStringList{"F_WlzwKh"});
    EXPECT_EQ(strip(w), figures(275, 170, 105));
    EXPECT_EQ(paidAmount.toDouble(), 170) << "the totals kept for the bill's dialogs";
    w->hide();
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
