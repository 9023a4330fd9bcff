// "拆分(&Y)" / "捆绑(&Z)" of the sales picker and of the exchange's taken-back picker: the
// goods item of the current row and the bill's warehouse go through the split and bundle
// door; an empty list opens nothing.

#include <QAction>

#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "split_bundle_door.h"
#include "spxs_add.h"
#include "spxs_host.h"
#include "xshh_lines.h"

using namespace jxc;
using jxc::test::child;

namespace {

// Stands in for the sales bill the picker adds to. Its warehouse, 100001, is the one SetUp stocks,
// and the notifications do nothing because the test looks only at what reaches the door.
struct CfkbSalesHost : SalesBillHost {
    QString billNo() const override { return QStringLiteral("XS2405060001"); }
    QString warehouseKey() const override { return QStringLiteral("100001"); }
    void linesChanged() override {}
    void focusHandler() override {}
};

// The warehouse differs from the sales host's 100001, so a picker that asked the wrong host would
// show up in the recorded call.
struct CfkbExchangeHost : ExchangeBillHost {
    QString billNo() const override { return QStringLiteral("XS2405060002"); }
    QString warehouseKey() const override { return QStringLiteral("100003"); }
    QString warehouseName() const override { return QStringLiteral("三仓"); }
    void linesChanged() override {}
    void focusHandler() override {}
};

class CfkbPickerTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The hosts are members of the fixture and are handed over by address, so TearDown has to
        // withdraw them before the fixture goes.
        SetSalesHost(&sales_);
        SetExchangeHost(&exchange_);
        // The door is in place before the pickers exist, as the program registers it.
        SplitBundleDoor::open = [this](const QString& mode, const QString& goods,
                                       const QString& ck) {
            // One entry per opening, its parts joined by bars: splitting goods B from warehouse
            // 100001 gives "cf|B|100001".
            calls_ << mode + "|" + goods + "|" + ck;
        };
        // Two goods, so that a test can move off one row and tell the current row from a fixed
        // one. Both get a stock row in 100001 only.
        for (const char* sn : {"A", "B"}) {
            ExecSql(
                "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_jy,g_xspl) values "
                "(?,?,?,2,3,5,0,0)",
                {QString::fromLatin1(sn), QString::fromLatin1(sn), QString::fromLatin1(sn)});
            ExecSql(
                "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values "
                "(5,2,0,?,'100001')",
                {QString::fromLatin1(sn)});
        }
    }
    void TearDown() override {
        // The pickers go first, while the hosts and the door are still in place; the globals are
        // nulled so that no deleted window stays reachable.
        delete F_Spxs_Add;
        F_Spxs_Add = nullptr;
        delete F_Xshh_Add;
        F_Xshh_Add = nullptr;
        SetSalesHost(nullptr);
        SetExchangeHost(nullptr);
        // The door's function captures this fixture, so it must not outlive it.
        SplitBundleDoor::open = {};
        // A global that the exchange test sets; left filled, it would carry K1 into the next test.
        currentCustomerCode.clear();
        AccountSetTest::TearDown();
    }
    CfkbSalesHost sales_;
    CfkbExchangeHost exchange_;
    QStringList calls_;
};

TEST_F(CfkbPickerTest, SalesPickerHandsTheCurrentRowAndTheBillsWarehouse) {
    TF_Spxs_Add* picker = EnsureSpxsAdd();
    picker->runActivate();
    ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", "B"));
    QAction* split = child<QAction>(picker, "pop_cf");
    QAction* bundle = child<QAction>(picker, "pop_kb");
    ASSERT_TRUE(split && bundle);
    EXPECT_TRUE(split->isEnabled());
    split->trigger();
    bundle->trigger();
    EXPECT_EQ(calls_, (QStringList{"cf|B|100001", "kb|B|100001"}));
}

TEST_F(CfkbPickerTest, ExchangePickerHandsItsWarehouseAndNothingWhenEmpty) {
    TF_Xshh_Add* picker = EnsureXshhAdd();
    // With no sale stored for K1 the taken-back list has no row, so the trigger below must leave
    // the record empty.
    currentCustomerCode = "K1";  // has bought nothing yet
    picker->runActivate();
    QAction* bundle = child<QAction>(picker, "pop_kb");
    ASSERT_TRUE(bundle);
    bundle->trigger();
    EXPECT_TRUE(calls_.isEmpty());
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq) values "
        "('XS2401010001','K1','100003','2024-01-01')");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje) values "
        "('XS2401010001','A',3,1,3)");
    // SetUp stocked A in 100001 only; this adds its row for the exchange's warehouse.
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (1,2,0,'A','100003')");
    // Activating again reads the list anew and now finds the sale of A, so the same action records
    // exactly one call.
    picker->runActivate();
    bundle->trigger();
    EXPECT_EQ(calls_, QStringList{"kb|A|100003"});
}

}  // namespace
