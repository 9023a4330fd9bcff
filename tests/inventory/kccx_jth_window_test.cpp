// The reference lists through their controls: the tab chosen by the opener, the finder
// adding to the list of the tab shown (and that list read again when it closes), the
// question before a quantity is changed, the supplier search, the list's own change and
// deletion.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "datagrid.h"
#include "globals.h"
#include "prompts.h"
#include "stock_window_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kGoodsB;
using seed::kSupplier;
using seed::kWarehouse;

class KccxJthWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        ExecSql("update jxc_goods set ghs_sn=? where g_sn=?", {kSupplier, kGoodsA});
        addStock(kGoodsA, kWarehouse, 4, 5);
        addStock(kGoodsB, kWarehouse, 2, 8);
    }
    // Confirms the quantity dialog with the quantity; records what it showed first.
    static int confirmQuantity(QDialog* d, int quantity, QStringList* seen) {
        static_cast<BaseWindow*>(d)->runActivate();
        *seen << d->windowTitle() + "=" + QString::number(child<QSpinBox>(d, "tsl")->value());
        child<QSpinBox>(d, "tsl")->setValue(quantity);
        click(d, "btnOk");
        return d->result();
    }
    static QStringList entries(const char* flag) {
        return rows("select g_sn,jt_sl from jxc_ckjth where jt_flag=? order by id", {flag},
                    {"g_sn", "jt_sl"});
    }
};

// The finder opened on the return tab adds to the return list; closing it reads that list
// again, so the new entries show at once.
TEST_F(KccxJthWindowTest, FinderAddsToTheShownListWhichIsReadAgain) {
    QStringList seen, listed;
    int quantity = 3;
    answerModals([&](QDialog* d) {
        if (auto* jth = qobject_cast<TF_Kccx_Jth*>(d)) {
            jth->runActivate();
            EXPECT_EQ(child<QTabWidget>(jth, "pcJth")->currentIndex(), 1);
            clickEnabled(jth, "btnAdd");
            const DataGrid* g = child<DataGrid>(jth, "gridTh");
            for (int row : g->visibleRows())
                listed << ValueText(g->value(row, "g_sn")) + "=" +
                              ValueText(g->value(row, "jt_sl"));
            return int(QDialog::Rejected);
        }
        if (auto* finder = qobject_cast<TF_Kccx_Add*>(d)) {
            finder->runActivate();
            seen << finder->windowTitle() + "|" + child<QPushButton>(finder, "btnAdd2")->text();
            child<QRadioButton>(finder, "rbGoods")->click();
            auto* result = child<DataGrid>(finder, "gridResult");
            EXPECT_EQ(result->rowCount(), 2);  // both goods with stock rows
            EXPECT_TRUE(result->locate("g_sn", kGoodsA));
            click(finder, "btnAdd2");
            quantity = 4;
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(finder, "btnAdd2");  // already listed: the question, then the change
            seen << prompts.texts();
            return int(QDialog::Rejected);
        }
        return confirmQuantity(d, quantity, &seen);
    });
    ShowReferenceLists("th");
    // The question comes before the dialog (it is noted after the click that asked it).
    EXPECT_EQ(seen, (QStringList{"添加参考退货商品|添加到退货参考(F2)", "输入参考退货数量=1",
                                 "输入参考退货数量=3", "参考进货中已存在该商品，是否修改数量？"}));
    EXPECT_EQ(entries("t"), QStringList{"10000001|4"});
    EXPECT_EQ(entries("j"), QStringList{});
    EXPECT_EQ(listed, QStringList{"10000001=4"});
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KccxJthWindowTest, FinderSearchesBySupplierAndTheListChangesAndDeletes) {
    QStringList seen;
    answerModals([&](QDialog* d) {
        if (auto* finder = qobject_cast<TF_Kccx_Add*>(d)) {
            finder->runActivate();
            child<QRadioButton>(finder, "rbSupplier")->click();
            type(child<QLineEdit>(finder, "tGhs"), "JGHS");
            EXPECT_TRUE(child<QWidget>(finder, "RzPanel_Ghs")->isVisibleTo(finder));
            click(finder, "btnGhsOk");
            EXPECT_EQ(child<QLineEdit>(finder, "tGhs")->text(), seed::kSupplierName);
            auto* result = child<DataGrid>(finder, "gridResult");
            EXPECT_EQ(result->rowCount(), 1);
            result->setCurrentRow(result->visibleRows().value(0));
            click(finder, "btnAdd3");
            return int(QDialog::Rejected);
        }
        return confirmQuantity(d, 5, &seen);
    });
    callerTag = "jh";
    F_Kccx_Jth = new TF_Kccx_Jth;
    F_Kccx_Jth->runActivate();
    click(F_Kccx_Jth, "btnAdd");
    EXPECT_EQ(entries("j"), QStringList{"10000001|5"});
    auto* g = child<DataGrid>(F_Kccx_Jth, "gridJh");
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(CurrentText(g, "ghs_name"), seed::kSupplierName);

    answerModals([&](QDialog* d) { return confirmQuantity(d, 8, &seen); });
    click(F_Kccx_Jth, "btnModi");
    EXPECT_EQ(seen, (QStringList{"输入参考进货数量=1", "输入参考进货数量=5"}));
    EXPECT_EQ(entries("j"), QStringList{"10000001|8"});
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(F_Kccx_Jth, "btnDel");
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除当前选中的商品吗！"});
    }
    EXPECT_EQ(entries("j"), QStringList{});
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
