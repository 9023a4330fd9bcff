// The return's goods picker and price dialog: which goods are listed and which may be
// returned (one table over returnSuppliedOnly, allowZeroStock, costMethod and the
// stock), and goods picked through the price dialog landing on the return.

#include <QLineEdit>
#include <QTabWidget>

#include "bill_lines_logic.h"
#include "cgjh_modi.h"
#include "cgth.h"
#include "cgth_add.h"
#include "cgth_host.h"
#include "cgth_window_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kSupplier;

namespace {

class CgthPickerTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
        // Only A was ever delivered by the supplier.
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name) "
            "values ('CJ240301010001',?,?,'2024-03-01',6,6,?,'admin')",
            {kSupplier, test::seed::kWarehouse, test::seed::kHandler});
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
            "values ('CJ240301010001',?,6,1,6,'admin')",
            {kGoodsA});
        currentSupplierCode = kSupplier;
        RegisterCgthDialogs();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgth_Add, F_Cgth_Add = nullptr;
        delete F_Cgth_Sele, F_Cgth_Sele = nullptr;
        delete F_Cgth, F_Cgth = nullptr;
        delete F_Cgjh_Modi, F_Cgjh_Modi = nullptr;
        ReturnDoors::picker = nullptr;
        ReturnDoors::priceDialog = nullptr;
        ReturnDoors::lineEdit = nullptr;
        returnSuppliedOnly.clear();
        allowZeroStock.clear();
        costMethod.clear();
        openMode.clear();
        currentSupplierCode.clear();
        AccountSetTest::TearDown();
    }
    static QStringList listed(const DataGrid* g) {
        QStringList codes;
        for (int r = 0; r < g->rowCount(); ++r) codes << g->value(r, "g_sn").toString();
        codes.sort();
        return codes;
    }
};

TEST_F(CgthPickerTest, ListedGoodsAndTheStockGate) {
    struct Case {
        const char* suppliedOnly;
        const char* zeroStock;
        const char* cost;
        double stock;  // g_kc of A
        bool opens;    // the price dialog opens (else "库存为零不能退货！")
    };
    const Case cases[] = {
        {"1", "0", "0", 0.6, true},   {"1", "0", "0", 0.4, false}, {"1", "0", "0", 0.5, false},
        {"0", "0", "0", 1.5, true},   {"0", "0", "0", 0, false},   {"1", "1", "0", 0, true},
        {"0", "True", "0", -2, true}, {"1", "1", "1", 0, false},   {"0", "False", "0", 0, false},
        {"1", "1", "1", 3, true},
    };
    TF_Cgth_Add* picker = EnsureCgthAdd();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.suppliedOnly << " " << c.zeroStock << " " << c.cost << " " << c.stock);
        returnSuppliedOnly = QString::fromLatin1(c.suppliedOnly);
        allowZeroStock = QString::fromLatin1(c.zeroStock);
        costMethod = QString::fromLatin1(c.cost);
        ExecSql("update jxc_goods set g_kc=? where g_sn=?", {c.stock, kGoodsA});
        picker->show();
        const QStringList expected = QString::fromLatin1(c.suppliedOnly) == "1"
                                         ? QStringList{kGoodsA}
                                         : QStringList{kGoodsA, kGoodsB};
        EXPECT_EQ(listed(picker->goodsGrid()), expected);
        EXPECT_EQ(picker->tabs()->count(), 2) << "no recent goods";

        QString modeSeen;
        SetModalHandler([&](QDialog* d) {
            modeSeen = openMode;
            d->show();
            d->reject();
            return d->result();
        });
        test::ScriptedPrompts prompts;
        if (!c.opens) prompts.answer(PromptAnswer::Ok);
        picker->goodsGrid()->locate("g_sn", kGoodsA);
        picker->addSelected();
        EXPECT_EQ(!modeSeen.isEmpty(), c.opens);
        if (c.opens) {
            EXPECT_EQ(modeSeen, "2");
            EXPECT_TRUE(prompts.texts().isEmpty());
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{"库存为零不能退货！"});
        }
        SetModalHandler(nullptr);
        picker->hide();
    }
}

TEST_F(CgthPickerTest, StockColumnShowsTheTotalStockOnBothTabs) {
    returnSuppliedOnly = QStringLiteral("1");
    ExecSql("update jxc_goods set g_kc=12.5 where g_sn=?", {kGoodsA});
    TF_Cgth_Add* picker = EnsureCgthAdd();
    picker->show();
    // "商品清单"
    DataGrid* goods = picker->goodsGrid();
    ASSERT_EQ(goods->rowCount(), 1);
    EXPECT_EQ(ValueText(goods->value(0, "kc_sl")), "12.5");
    // "商品列表": the class list's statement, A in class 1001.
    ExecSql("update jxc_goods set gc_sn='1001' where g_sn=?", {kGoodsA});
    const QString cls = QStringLiteral("1001");
    Params params;
    const QString sql = ReturnPickerGoodsSql(true, kSupplier, &cls, &params);
    EXPECT_EQ(test::rowsOf(sql, params, {"g_sn", "kc_sl"}), QStringList{kGoodsA + "|12.5"});
    picker->hide();
}

TEST_F(CgthPickerTest, PickedGoodsLandOnTheReturn) {
    returnSuppliedOnly = QStringLiteral("0");
    ExecSql("update jxc_goods set g_kc=10 where g_sn=?", {kGoodsB});
    TF_Cgth* w = EnsureCgth();
    w->show();
    child<QLineEdit>(w, "tghs")->setText(test::seed::kSupplierName);
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (auto* picker = qobject_cast<TF_Cgth_Add*>(d)) {
            // The same goods twice give two lines.
            for (int i = 0; i < 2; ++i) {
                picker->goodsGrid()->locate("g_sn", kGoodsB);
                picker->addSelected();
            }
            EXPECT_EQ(picker->scratchGrid()->rowCount(), 2);
            picker->confirm();
        } else if (auto* sele = qobject_cast<TF_Cgth_Sele*>(d)) {
            // The quantity kept from the previous entry tells the second from the first.
            const QString qty = sele->quantityBox()->text() == "2.5" ? "1" : "2.5";
            {
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Ok);
                sele->quantityBox()->setText("0");
                sele->confirm();
                EXPECT_EQ(prompts.texts().size(), 1);
            }
            EXPECT_TRUE(sele->isVisible());
            sele->quantityBox()->setText(qty);
            sele->priceBox()->setText("0");  // a price of 0 is allowed
            sele->confirm();
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    click(w, "btnAdd");
    EXPECT_EQ(shown, QStringList({"F_Cgth_Add", "F_Cgth_Sele", "F_Cgth_Sele"}));
    EXPECT_EQ(test::rowOf("select count(*),sum(th_sl),sum(th_zje) from jxc_thsp where gl_djh=?",
                          {w->billNo()}),
              QStringList({"2", "3.5", "0"}));
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}

}  // namespace
