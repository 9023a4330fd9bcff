// The lending windows through their controls: the bill's closing question after a refused
// save, the typed customer, the renumbering on a date change, and the management window's
// given-back rows and one-search warehouse filter.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "books.h"
#include "datagrid.h"
#include "khjhgl.h"
#include "khjhgl_cx.h"
#include "khjhgl_jh.h"
#include "khjhgl_jh_add.h"
#include "lending_fixture.h"
#include "modal.h"
#include "prompts.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class LendingWindowTest : public LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        SetRelationsToday(QDate::currentDate());
        ExecSql("update jxc_user set u_kc=1 where u_sn=?", {seed::kHandler});
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values ('100003','乙客户','YKH',0,0,0,0)");
    }
    // The windows are bound to this test's data module: each test builds its own.
    void TearDown() override {
        delete F_Khjhgl;
        F_Khjhgl = nullptr;
        delete F_Khjhgl_Cx;
        F_Khjhgl_Cx = nullptr;
        delete F_Khjhgl_Jh;
        F_Khjhgl_Jh = nullptr;
        delete F_Khjhgl_Jh_Add;
        F_Khjhgl_Jh_Add = nullptr;
        LendingTest::TearDown();
    }
    static TF_Khjhgl_Jh* openBill() {
        if (!F_Khjhgl_Jh) F_Khjhgl_Jh = new TF_Khjhgl_Jh;
        F_Khjhgl_Jh->show();
        F_Khjhgl_Jh->runActivate();
        return F_Khjhgl_Jh;
    }
    static void addLine(TF_Khjhgl_Jh* w, const QString& goods, double qty) {
        AddLendPicked(goods, qty);
        ConfirmLendPicked(w->billNo());
        w->linesChanged();
    }
};

// "是" to the closing question closes only after a completed save.
TEST_F(LendingWindowTest, ClosingWithARefusedSaveStaysOpen) {
    TF_Khjhgl_Jh* w = openBill();
    EXPECT_EQ(child<QLabel>(w, "gldjh")->text(), w->billNo());
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), GetFirstValue("select kh_name from jxc_khxx "
                                                                "order by id limit 1"));
    addLine(w, seed::kGoodsA, 3);
    child<QComboBox>(w, "comUser")->setCurrentIndex(-1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);  // save?
        prompts.answer(PromptAnswer::Ok);   // 请选择经办人！
        w->reject();
        EXPECT_EQ(prompts.texts(), QStringList({"当前单据还未保存，是否保存？", "请选择经办人！"}));
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lineCount(), 1);
    // Yes with a handler saves and closes.
    child<QComboBox>(w, "comUser")->setCurrentIndex(0);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        w->reject();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("jxc_jhgl", "coalesce(kh_sn,'')<>''"), 1);
    expectBooks();
}

// The name typed decides the customer; a name of nobody is refused before anything is
// written; "否" drops the unsaved lines.
TEST_F(LendingWindowTest, TypedCustomerAndDiscardedLines) {
    TF_Khjhgl_Jh* w = openBill();
    addLine(w, seed::kGoodsB, 2);
    child<QLineEdit>(w, "tkh")->setText("无此客户");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{kLendCustomerRefusal});
    }
    child<QLineEdit>(w, "tkh")->setText("乙客户");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(rowOf("select kh_sn,jh_sl from jxc_jhgl"), QStringList({"100003", "2"}));
    addLine(w, seed::kGoodsA, 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->reject();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("jxc_jhgl"), 1);
    expectBooks();
}

// A date change draws the number of that date and takes the lines along.
TEST_F(LendingWindowTest, DateChangeRenumbers) {
    TF_Khjhgl_Jh* w = openBill();
    addLine(w, seed::kGoodsA, 1);
    const QDate day = QDate::currentDate().addDays(-3);
    child<QDateEdit>(w, "dateJh")->setDate(day);
    const QString expected = "JH" + day.toString("yyMMdd") + "010001";
    EXPECT_EQ(w->billNo(), expected);
    EXPECT_EQ(child<QLabel>(w, "gldjh")->text(), expected);
    EXPECT_EQ(w->lineCount(), 1);
    EXPECT_EQ(count("jxc_jhgl", "gl_djh=?", {expected}), 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->reject();
    }
}

// Rows with nothing open show only on request; a warehouse chosen in the advanced search
// serves one search of the lend list.
TEST_F(LendingWindowTest, ManagementListFilters) {
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    ExecSql("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values ('100002',?,0,9,0)",
            {seed::kGoodsB});
    for (const auto& [ck, goods, qty] :
         {std::tuple{"100001", seed::kGoodsA, 2}, std::tuple{"100001", seed::kGoodsB, 0},
          std::tuple{"100002", seed::kGoodsB, 4}})
        ExecSql(
            "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
            "values ('JH000000010001','j',?,?,?,'100002',?,'100002','admin')",
            {goods, qty, today, QString::fromLatin1(ck)});
    if (!F_Khjhgl) F_Khjhgl = new TF_Khjhgl;
    F_Khjhgl->show();
    F_Khjhgl->runActivate();
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 2);

    const auto advanced = [](const QString& warehouse, bool showReturned) {
        SetModalHandler([&](QDialog* d) {
            d->show();
            auto* cx = static_cast<TF_Khjhgl_Cx*>(d);
            cx->runActivate();
            auto* ck = child<QComboBox>(cx, "comCk");
            for (int i = 0; i < ck->count(); ++i)
                if (ck->itemText(i) == warehouse) ck->setCurrentIndex(i);
            child<QCheckBox>(cx, "chkShow")->setChecked(showReturned);
            click(cx, "btnOk");
            return d->result();
        });
        F_Khjhgl->advanced();
        SetModalHandler(nullptr);
    };
    advanced("所有仓库", true);
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 3);
    advanced("副仓库", false);
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 1);
    F_Khjhgl->search();
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 2);
    // The customer summary keeps the warehouse for later searches.
    F_Khjhgl->tabs()->setCurrentIndex(1);
    EXPECT_EQ(F_Khjhgl->grid(2)->rowCount(), 1);
    advanced("副仓库", false);
    F_Khjhgl->search();
    EXPECT_EQ(F_Khjhgl->grid(2)->value(0, "jhsl").toDouble(), 4);
}

}  // namespace
