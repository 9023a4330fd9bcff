// The questions whose Yes deletes what was entered: the bill window's line, the pending
// tab's bill and line, the pickers' picked lines, and parking over lines parked before.
// Each is asked with No as the default button, so that Enter alone deletes nothing; No
// keeps everything and Yes deletes, for the purchase and the sales configuration alike.

#include <QAction>
#include <memory>

#include "books.h"
#include "cgjh.h"
#include "cgjh_add.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"
#include "datagrid.h"
#include "datamodule.h"
#include "djbz.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "line_logic.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_add.h"
#include "spxs_pending.h"
#include "spxs_save.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// One bill kind's window, pending tab and picker.
struct Kind {
    const char* name;
    const char* mode;  // billMode of the window
    // Plain function pointers suffice because the lambdas in kKinds capture nothing. The window
    // and picker come from the Ensure functions and are freed through their globals in TearDown,
    // whereas makeTab hands the caller a new tab to own.
    BillWindow* (*window)();
    PendingBillsTab* (*makeTab)();
    GoodsPickerDialog* (*picker)();
    const char* pickMode;  // lineEditMode of the picker on the window's bill
    const char* flag;      // sh_flag of its pending bills
    const char* prefix;    // number prefix of its pending bills
    // Table and number column that hold the window bill's unposted lines; the names are joined
    // into the SQL text, so they must be literals from this table.
    const char* linesTable;
    const char* linesNumber;
    void (*addLine)(const QString& billNo);
};

// The order matters: the parking test takes the sales entry as kKinds[1].
const Kind kKinds[] = {
    {"purchase", "0", [] { return static_cast<BillWindow*>(EnsureCgjh()); },
     []() -> PendingBillsTab* { return new CgjhPendingTab; },
     [] { return static_cast<GoodsPickerDialog*>(EnsureCgjhAdd()); }, "1", "cj", "CJ", "jxc_jhsp",
     "j_sn",
     [](const QString& no) {
         ExecSql(
             "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
             "(?,'G1',10,2,20,'admin')",
             {no});
     }},
    {"sales", "spxs", [] { return static_cast<BillWindow*>(EnsureSpxs()); },
     []() -> PendingBillsTab* { return new SalesPendingTab; },
     [] { return static_cast<GoodsPickerDialog*>(EnsureSpxsAdd()); }, "xs", "xs", "XS",
     "jxc_lsxssp", "gl_djh",
     [](const QString& no) {
         // 2 at 12 make 24, and the rate of 1 leaves the discounted total at 24 as well.
         ExecSql(
             "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
             "values (?,'G1',12,2,24,1,24,'admin')",
             {no});
     }},
};

class DeletionQuestionsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // Must come before the baseline is taken, so that the seeded stock counts as the starting
        // point and not as a difference.
        test::seed::SeedBillWindowData(100);
        // The goods' stock of 100 stands without stock rows.
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        // The comma makes this two steps, delete and then reset, so no dangling pointer is left
        // for the next test. Deleting null does nothing, which covers the windows a test never
        // opened. All of it happens before the base fixture is torn down.
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Cgjh_Save, F_Cgjh_Save = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        delete F_Cgjh_Add, F_Cgjh_Add = nullptr;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Spxs_Add, F_Spxs_Add = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Djbz, F_Djbz = nullptr;
        delete F_Tips, F_Tips = nullptr;
        // These modes are globals and would otherwise carry over into the next test.
        billMode.clear();
        lineEditMode.clear();
        AccountSetTest::TearDown();
    }

    // Runs the command twice: answered No it asks once, with No as the default, and
    // leaves the rows counted; answered Yes it deletes some of them.
    void expectDestructiveQuestion(const QString& text, const std::function<void()>& command,
                                   const std::function<int()>& rows) {
        const int before = rows();
        // Without rows the No half would pass trivially and the Yes half could never count fewer.
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GT(before, 0);
        {
            // The block ends this script before the Yes script is set up, so calls() in each half
            // counts that half's questions alone.
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::No);
            command();
            // Has to be an ASSERT, since the next lines read calls()[0].
            ASSERT_EQ(prompts.calls().size(), 1);
            EXPECT_EQ(prompts.calls()[0].kind, PromptKind::YesNoDestructive);
            EXPECT_EQ(prompts.calls()[0].text, text);
            EXPECT_EQ(rows(), before) << "No keeps everything";
        }
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            command();
            EXPECT_EQ(prompts.calls().size(), 1);
            // Compares with less-than because the commands differ in reach: one line of two goes,
            // or every picked line at once.
            EXPECT_LT(rows(), before) << "Yes deletes";
        }
    }

    // A pending bill of the kind with two lines.
    void addPending(const Kind& k, const QString& billNo) {
        // 1 x 10 and 2 x 5 add up to the 20 the bill's header carries as payable and paid. With
        // two lines, deleting one still leaves the bill a line.
        ExecSql(
            "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) values "
            "(?,'G1',10,1,10,1,10,'admin'),(?,'G2',5,2,10,1,10,'admin')",
            {billNo, billNo});
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
            "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,'100001','100001','2024-05-06',20,20,0,'100002','','admin','',0,?,0,'现金')",
            {billNo, QString::fromLatin1(k.flag)});
    }

    test::BooksBaseline seeded_;
};

TEST_F(DeletionQuestionsTest, BillWindowLineDeletionAsksWithNoAsTheDefault) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        billMode = QString::fromLatin1(k.mode);
        BillWindow* w = k.window();
        w->show();
        const QString no = w->billNo();
        // Two equal lines, so the count goes from 2 to 1 whichever row is current.
        k.addLine(no);
        k.addLine(no);
        // The lines were inserted by SQL behind the window's back; it has to be told before the
        // button can act on a row.
        w->linesChanged();
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"), [&] { click(w, "btnDele"); },
            [&] {
                return count(QString::fromLatin1(k.linesTable),
                             QString::fromLatin1(k.linesNumber) + "=?", {no});
            });
        w->hide();
    }
    // Unposted lines have moved neither stock nor money, so deleting them must leave the books at
    // the baseline.
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(DeletionQuestionsTest, PendingBillAndLineDeletionsAskWithNoAsTheDefault) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const QString first = QString::fromLatin1(k.prefix) + "240506000001";
        const QString second = QString::fromLatin1(k.prefix) + "240506000002";
        // The first bill loses a line and the second is deleted whole, so neither question depends
        // on what the other one removed.
        addPending(k, first);
        addPending(k, second);
        const std::unique_ptr<PendingBillsTab> tab(k.makeTab());
        tab->show();
        // Searches after the inserts, so that the grid holds both new bills.
        tab->runSearch();
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", first));
        // Both bills have a G2 line, so the bill is selected first and its line afterwards.
        ASSERT_TRUE(tab->lineGrid()->locate("g_sn", "G2"));
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"),
            [&] { click(tab.get(), "btnDelGoods"); },
            [&] { return count("jxc_shsp", "gl_djh=?", {first}); });
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", second));
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除“待审核”单据吗！"), [&] { click(tab.get(), "btnDelete"); },
            [&] { return count("jxc_shdj", "sh_flag=?", {QString::fromLatin1(k.flag)}); });
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(DeletionQuestionsTest, PickedLineDeletionsAskWithNoAsTheDefault) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        lineEditMode = QString::fromLatin1(k.pickMode);
        GoodsPickerDialog* picker = k.picker();
        picker->runActivate();
        // Three lines serve both questions: the single deletion takes them from 3 to 2, and
        // deleting all starts from those 2.
        for (int i = 0; i < 3; ++i) AddScratchLine(QStringLiteral("G1"), 10, 1);
        // Reopens the query behind the picked lines, as they were added without the picker.
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
        // Counts the whole table with no filter, so each round relies on starting with it empty.
        const auto picked = [this] { return count("jxc_tempspxf"); };
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"), [&] { click(picker, "BtnDel"); },
            picked);
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前全部商品吗！"), [&] { picker->deleteAll(); }, picked);
        // The helper proves merely that fewer rows remain; this proves that none do, which also
        // gives the next kind an empty table.
        EXPECT_EQ(picked(), 0);
    }
}

TEST_F(DeletionQuestionsTest, ParkingOverParkedLinesAsksWithNoAsTheDefault) {
    billMode = QStringLiteral("spxs");
    TF_Spxs* w = EnsureSpxs();
    w->show();
    const QString no = w->billNo();
    kKinds[1].addLine(no);
    w->linesChanged();
    // Another operator's lines are parked: parking would replace them.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values ('G2',8,1,8,1,8,'pos','XS')");
    expectDestructiveQuestion(
        QStringLiteral("暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"),
        [&] { child<QAction>(w, "popPark")->trigger(); },
        [&] { return count("jxc_lsxssp", "gl_djh=?", {no}); });
    EXPECT_BOOKS_BALANCED(seeded_);
}

}  // namespace
