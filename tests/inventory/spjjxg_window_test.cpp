// The average correction through its controls: the stock rows listed, a negative average
// refused in the dialog, 100.00 typed into the box and written to that row only.

#include <QCheckBox>
#include <QLineEdit>

#include "datagrid.h"
#include "prompts.h"
#include "spjjxg_logic.h"
#include "stock_window_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kWarehouse;

class SpjjxgWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        addStock(kGoodsA, kWarehouse, 4, 5);
        addStock(kGoodsA, kBranch, 2, 6);
        w_ = new TF_Spjjxg;
        F_Spjjxg = w_;
        w_->runActivate();
    }
    TF_Spjjxg* w_ = nullptr;
};

// F2 runs the query, as its button 查询(F2) says: a stock row written after the window opened
// is listed. F5 runs nothing here.
TEST_F(SpjjxgWindowTest, F2RunsTheQueryAndF5Nothing) {
    w_->show();
    EXPECT_EQ(w_->grid()->rowCount(), 2);
    addGoods("N1", "新商品", "XSP", QVariant(), false);
    addStock("N1", kWarehouse, 1, 3);
    pressKey(w_, Qt::Key_F5);
    EXPECT_EQ(w_->grid()->rowCount(), 2);
    pressKey(w_, Qt::Key_F2);
    EXPECT_EQ(w_->grid()->rowCount(), 3);
    EXPECT_TRUE(w_->grid()->locate("g_sn", "N1"));
    w_->hide();
}

TEST_F(SpjjxgWindowTest, NegativeRefusedAndAHundredWritten) {
    DataGrid* g = w_->grid();
    EXPECT_EQ(g->rowCount(), 2);
    ASSERT_TRUE(g->locate("ck_sn", kWarehouse));
    const BooksBaseline baseline = BooksBaseline::Take();
    QStringList steps;
    answerModals([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Spjjxg_Modi");
        static_cast<BaseWindow*>(d)->runActivate();
        auto* entry = child<QLineEdit>(d, "txjj");
        steps << entry->text();
        entry->setText("-1");
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnOk");
            steps << prompts.texts();
        }
        steps << QString::number(d->result());
        steps << GetFirstValue("select kc_cbj from jxc_kcsp where ck_sn=?", {kWarehouse});
        entry->setText("100.00");
        steps << entry->text();  // the box takes 100.00
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnModi");
    EXPECT_EQ(steps, (QStringList{"5.00", kNegativeAverageRefused, "0", "5", "100.00"}));
    EXPECT_EQ(rows("select ck_sn,kc_sl,kc_cbj from jxc_kcsp order by ck_sn", {},
                   {"ck_sn", "kc_sl", "kc_cbj"}),
              (QStringList{"100001|4|100", "100002|2|6"}));
    // The list is read again and stays on the corrected row.
    EXPECT_EQ(CurrentText(g, "ck_sn"), kWarehouse);
    EXPECT_EQ(CurrentText(g, "kc_cbj"), "100");
    child<QCheckBox>(w_, "chkZero")->click();
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_BOOKS_BALANCED(baseline);
}

}  // namespace
