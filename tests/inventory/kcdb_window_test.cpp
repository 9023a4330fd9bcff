// The transfer window through its controls: lines picked under the shown number, the save
// with its question posting the transfer, the refused save keeping the bill on screen, the
// closing question closing only after a completed save, the date change renumbering.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "datagrid.h"
#include "globals.h"
#include "kcdb.h"
#include "modal.h"
#include "prompts.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kWarehouse;

class KcdbWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 4);
        w_ = EnsureKcdb();
        w_->runActivate();
    }
    void TearDown() override {
        SetModalHandler({});
        delete F_Kcdb_Add;
        F_Kcdb_Add = nullptr;
        delete F_Kcdb;
        F_Kcdb = nullptr;
        StockBillTest::TearDown();
    }
    // Picks the goods item with that quantity through the picker and its quantity dialog.
    void pick(const QString& qty) {
        SetModalHandler([qty](QDialog* d) {
            if (auto* picker = qobject_cast<TF_Kcdb_Add*>(d)) {
                picker->runActivate();
                SetModalHandler([qty](QDialog* sele) {
                    sele->findChild<QLineEdit*>("tsl")->setText(qty);
                    qobject_cast<StockQtyDialog*>(sele)->btnOkClick();
                    return sele->result();
                });
                picker->addSelected();
                EXPECT_TRUE(picker->confirm());
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        click(w_, "btnAdd");
        SetModalHandler({});
    }
    TF_Kcdb* w_ = nullptr;
};

TEST_F(KcdbWindowTest, PickSaveAndNextNumber) {
    const QString no = child<QLabel>(w_, "gldjh")->text();
    EXPECT_TRUE(no.startsWith("DB" + QDate::currentDate().toString("yyMMdd")));
    pick("3");
    EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 1);
    EXPECT_FALSE(child<QComboBox>(w_, "comCk")->isEnabled());  // source fixed with lines
    EXPECT_EQ(child<QComboBox>(w_, "comCk2")->currentData().toString(), kSecondWarehouse);
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);  // 单据保存后不能再修改，是否确认保存！
    click(w_, "btnSave");
    EXPECT_EQ(prompts.texts(), QStringList{"单据保存后不能再修改，是否确认保存！"});
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "7|4");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsA), "3|4");
    EXPECT_NE(child<QLabel>(w_, "gldjh")->text(), no);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KcdbWindowTest, RefusedSaveKeepsTheBillAndClosingAsksFirst) {
    const QString no = child<QLabel>(w_, "gldjh")->text();
    pick("2");
    child<QComboBox>(w_, "comCk2")->setCurrentIndex(0);  // the source itself
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w_, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"调出仓库与调入仓库不能相同！"});
    }
    EXPECT_EQ(child<QLabel>(w_, "gldjh")->text(), no);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
    {
        // "是" with a save that is refused: the window stays open with the bill.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        w_->reject();
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"当前单据还未保存，是否保存？", "调出仓库与调入仓库不能相同！"}));
        EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 1);
    }
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w_->reject();
        EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 0);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KcdbWindowTest, DateChangeRenumbersTheLines) {
    pick("1");
    child<QDateEdit>(w_, "dateCg")->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(child<QLabel>(w_, "gldjh")->text(), "DB240401010001");
    EXPECT_EQ(count("jxc_dbsp", "gl_djh='DB240401010001'"), 1);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
}

}  // namespace
