// The goods ledger through its controls: opened from the stock query for the row's item,
// the bill filter, the warehouse box, and "查看单据" handing the movement's bill to the door
// of its prefix (a prefix without a door says so).

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QMenu>

#include "datagrid.h"
#include "globals.h"
#include "prompts.h"
#include "stock_window_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kCustomer;
using seed::kGoodsA;
using seed::kHandler;
using seed::kSupplier;
using seed::kWarehouse;

class KccxMxWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        saved_ = LedgerPreviewDoors();
        LedgerPreviewDoors().clear();
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,a_name) values "
            "('CJ1',?,?,?,?,'admin')",
            {kSupplier, kWarehouse, today, kHandler});
        ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values ('CJ1',?,6,5,30)",
                {kGoodsA});
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,u_sn,a_name) values "
            "('XS1',?,?,?,?,'admin')",
            {kCustomer, kWarehouse, today, kHandler});
        ExecSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje) values ('XS1',?,2,7,14)",
                {kGoodsA});
        ExecSql(
            "insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,a_name) values "
            "('DB1',?,?,?,?,'admin')",
            {kWarehouse, kBranch, today, kHandler});
        ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values ('DB1',?,1)", {kGoodsA});
        addStock(kGoodsA, kWarehouse, 3, 5);
        addStock(kGoodsA, kBranch, 1, 5);
    }
    void TearDown() override {
        LedgerPreviewDoors() = saved_;
        StockWindowTest::TearDown();
    }
    static QStringList bills(const DataGrid* g) {
        QStringList out;
        for (int row : g->visibleRows())
            out << ValueText(g->value(row, "djh")) + ":" + ValueText(g->value(row, "xh"));
        return out;
    }
    QHash<QString, LedgerPreviewDoor> saved_;
};

TEST_F(KccxMxWindowTest, OpenedFromTheStockQueryForTheRowsItem) {
    F_Kccx = new TF_Kccx;
    F_Kccx->runActivate();
    ASSERT_TRUE(F_Kccx->stockGrid()->locate("g_sn", kGoodsA));
    QString title;
    QStringList shown, stock;
    answerModals([&](QDialog* d) {
        title = d->windowTitle();
        static_cast<BaseWindow*>(d)->runActivate();
        shown = bills(child<DataGrid>(d, "gridMx1"));
        const DataGrid* s = child<DataGrid>(d, "gridMx2");
        for (int row : s->visibleRows())
            stock << ValueText(s->value(row, "ck_name")) + "=" + ValueText(s->value(row, "kc_sl"));
        return int(QDialog::Rejected);
    });
    click(F_Kccx, "btnDetail");
    EXPECT_EQ(currentGoodsCode, kGoodsA);
    EXPECT_EQ(title, "商品库存明细表(尿素)");
    EXPECT_EQ(shown, (QStringList{"CJ1:1", "XS1:3", "DB1:5", "DB1:6"}));
    EXPECT_EQ(stock, (QStringList{"主仓库=3", kBranchName + "=1"}));
}

TEST_F(KccxMxWindowTest, FilterWarehouseAndTheBillBehindAMovement) {
    QList<LedgerMovement> previewed;
    LedgerPreviewDoors().insert("XS", [&](const LedgerMovement& m, QWidget*) { previewed << m; });
    currentGoodsCode = kGoodsA;
    F_Kccx_Mx = new TF_Kccx_Mx;
    F_Kccx_Mx->runActivate();
    auto* g = child<DataGrid>(F_Kccx_Mx, "gridMx1");
    EXPECT_EQ(bills(g), (QStringList{"CJ1:1", "XS1:3", "DB1:5", "DB1:6"}));

    // "查看单据" on the sale: its door gets the bill with the movement's warehouse, date and
    // handler; on the transfer, whose preview is not set, the window says so.
    ASSERT_TRUE(g->locate("djh", "XS1"));
    click(F_Kccx_Mx, "btnView");
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_EQ(previewed[0].billNo, "XS1");
    EXPECT_EQ(previewed[0].warehouseName, seed::kWarehouseName);
    EXPECT_EQ(previewed[0].date, QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(previewed[0].handlerName, seed::kPurchaseHandlerName);
    ASSERT_TRUE(g->locate("djh", "DB1"));
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(F_Kccx_Mx, "btnView");
        EXPECT_EQ(prompts.texts(), QStringList{kPreviewMissing});
    }
    EXPECT_EQ(previewed.size(), 1);

    // The bill filter keeps the rows of its kind until the next query.
    auto* menu = child<QMenu>(F_Kccx_Mx, "pmFilter");
    for (QAction* a : menu->actions())
        if (a->text() == "库存调拨单(&U)") a->trigger();
    EXPECT_EQ(bills(g), (QStringList{"DB1:5", "DB1:6"}));
    click(F_Kccx_Mx, "btnQuery");
    EXPECT_EQ(bills(g).size(), 4);

    // One warehouse: the transfer's arriving row only.
    auto* ck = child<QComboBox>(F_Kccx_Mx, "comCk");
    ck->setCurrentIndex(ck->findText(kBranchName));
    click(F_Kccx_Mx, "btnQuery");
    EXPECT_EQ(bills(g), QStringList{"DB1:6"});
}

}  // namespace
