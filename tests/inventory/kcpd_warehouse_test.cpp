// A stocktaking sheet opened for changes shows its own warehouse, found by its code: with
// two warehouses of one name, the goods it offers carry that warehouse's book quantities
// and a row counted into the sheet lands there, not in the other warehouse of the name.

#include <QComboBox>
#include <QLineEdit>

#include "books.h"
#include "datagrid.h"
#include "kcpd.h"
#include "kcpd_add.h"
#include "modal.h"
#include "stock_fixture.h"
#include "stock_window_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class KcpdWarehouseTest : public StockBillTest {
protected:
    void TearDown() override {
        SetModalHandler({});
        delete F_Kcpd_Add;
        F_Kcpd_Add = nullptr;
        delete F_Kcpd;
        F_Kcpd = nullptr;
        StockBillTest::TearDown();
    }
};

TEST_F(KcpdWarehouseTest, ASheetShowsItsOwnWarehouseOfASharedName) {
    ExecSql("update jxc_ckxx set ck_name=? where ck_sn=?",
            {seed::kWarehouseName, kSecondWarehouse});
    stock(seed::kWarehouse, seed::kGoodsA, 10, 4);
    stock(kSecondWarehouse, seed::kGoodsA, 6, 4);
    stock(kSecondWarehouse, seed::kGoodsB, 3, 8);
    // An open sheet of the second 主仓库 counting 磷肥.
    ExecSql(
        "insert into jxc_kcpd (gl_djh,g_sn,kc_sl,ck_sn,pd_sl,pd_rq,pd_status,pd_note,a_name) "
        "values ('PD240301120000',?,3,?,3,'2024-03-01',0,'','admin')",
        {seed::kGoodsB, kSecondWarehouse});

    F_Kcpd = new TF_Kcpd;
    F_Kcpd->runActivate();
    ASSERT_TRUE(child<DataGrid>(F_Kcpd, "gridKcpd")->locate("gl_djh", "PD240301120000"));
    QString shownKey = "?", preset = "?";
    SetModalHandler([&](QDialog* d) {
        auto* add = qobject_cast<TF_Kcpd_Add*>(d);
        EXPECT_TRUE(add);
        if (!add) return int(QDialog::Rejected);
        add->runActivate();
        auto* box = child<QComboBox>(add, "comCk");
        shownKey = box->currentData().toString();
        // 尿素 counted at 5 into the sheet.
        EXPECT_TRUE(child<DataGrid>(add, "gridGoods")->locate("g_sn", seed::kGoodsA));
        click(add, "btnChoose");
        preset = child<QLineEdit>(add, "tpdsl")->text();
        child<QLineEdit>(add, "tpdsl")->setText("5");
        click(add, "btnPanelOk");
        return int(QDialog::Accepted);
    });
    click(F_Kcpd, "btnModi");
    SetModalHandler({});
    EXPECT_EQ(shownKey, kSecondWarehouse);
    EXPECT_EQ(preset, "6") << "the second warehouse's book quantity";
    EXPECT_EQ(rowOf("select ck_sn,kc_sl,pd_sl from jxc_kcpd where g_sn=?", {seed::kGoodsA}),
              (QStringList{kSecondWarehouse, "6", "5"}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
