// The cash and bank, expense and income and fixed-asset windows through their controls:
// their first showing, a deposit that the journal then lists on F2, an expense with a
// type added from its dialog, the asset opening; and every dialog opened from its
// window and closed with Esc.

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "amount_box.h"
#include "books.h"
#include "datagrid.h"
#include "fixture.h"
#include "fyjsr.h"
#include "fyjsr_add.h"
#include "fyjsr_logic.h"
#include "gdzc.h"
#include "globals.h"
#include "grid_fit.h"
#include "helpers.h"
#include "modal.h"
#include "pixels.h"
#include "program_look.h"
#include "prompts.h"
#include "seeds.h"
#include "windows.h"
#include "xjyh.h"
#include "yhzh.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// sendEvent delivers the key directly and returns once it has been handled, so the effects can be
// checked on the next line and the widget needs no focus.
void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Gives the stored values of the visible rows, with doubles as plain text such as "18500.5". The
// text drawn in the cells, with the yuan sign and thousands, is checked through ShownColumn
// instead.
QStringList column(const DataGrid* grid, const char* field) {
    QStringList out;
    for (int row : grid->visibleRows()) {
        const QVariant v = grid->value(row, QLatin1String(field));
        out << (v.typeId() == QMetaType::Double ? MoneyText(v.toDouble()) : v.toString());
    }
    return out;
}

// The windows are global pointers that the tests and the buttons fill in. Whatever a test opened
// is deleted and set back to null here, so the next test starts without windows.
class FinanceWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        curAdminName = QStringLiteral("admin");
    }
    void TearDown() override {
        // The handler goes first, so none set by a test outlives it.
        SetModalHandler(nullptr);
        for (QDialog* w : std::initializer_list<QDialog*>{
                 F_Xjyh, F_Xjyh_Jk, F_Xjyh_Ck, F_Xjyh_Zz, F_Yhzh, F_Fyjsr, F_Fyjsr_Add,
                 F_Fyjsr_Add1, F_Fylx, F_Gdzc, F_Gdzc_Zj, F_Gdzc_Js, F_Gdzc_Qc})
            delete w;
        // Deleting a null pointer does nothing, so windows a test never made need no check. The
        // pointers must be cleared afterwards, since code such as the F_Fylx case below makes a
        // dialog only when its pointer is null.
        F_Xjyh = nullptr, F_Xjyh_Jk = nullptr, F_Xjyh_Ck = nullptr, F_Xjyh_Zz = nullptr;
        F_Yhzh = nullptr, F_Fyjsr = nullptr, F_Fyjsr_Add = nullptr, F_Fyjsr_Add1 = nullptr;
        F_Fylx = nullptr, F_Gdzc = nullptr, F_Gdzc_Zj = nullptr, F_Gdzc_Js = nullptr;
        F_Gdzc_Qc = nullptr;
        callerTag.clear();
        AccountSetTest::TearDown();
    }
    static QString firstOfMonth() {
        const QDate t = QDate::currentDate();
        return QDate(t.year(), t.month(), 1).toString("yyyy-MM-dd");
    }
};

TEST_F(FinanceWindowTest, DepositThenF2ListsIt) {
    F_Xjyh = new TF_Xjyh();
    F_Xjyh->show();
    EXPECT_EQ(F_Xjyh->windowTitle(), "财务报表管理--现金银行");
    EXPECT_EQ(F_Xjyh->tdate1->date().toString("yyyy-MM-dd"), firstOfMonth());
    EXPECT_EQ(F_Xjyh->tdate2->date(), QDate::currentDate());
    EXPECT_EQ(F_Xjyh->comUser->currentText(), "所有员工");
    EXPECT_EQ(column(F_Xjyh->grid1(), "yh_name"), QStringList({"现金", "工行帐号", "建行帐号"}));
    EXPECT_EQ(F_Xjyh->lTitle->text(), "[现金]明细");
    EXPECT_EQ(F_Xjyh->grid2()->rowCount(), 0);

    // The handler plays the user while the dialog is modal, so it has to be set before the click
    // that opens the dialog. What it returns is the dialog's result.
    SetModalHandler([](QDialog* d) {
        d->show();
        EXPECT_EQ(d, F_Xjyh_Jk);
        EXPECT_EQ(F_Xjyh_Jk->comYhzh->currentText(), "现金");
        EXPECT_EQ(F_Xjyh_Jk->tje->value(), 0);
        {
            // The inner block ends the scripted prompts before the valid deposit. With the amount
            // still 0 the button must refuse and leave the dialog open for correction.
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnAdd");
            EXPECT_EQ(prompts.texts(), QStringList{"金额必须填写！"});
        }
        EXPECT_TRUE(d->isVisible());
        F_Xjyh_Jk->comYhzh->setCurrentText("工行帐号");
        F_Xjyh_Jk->tje->setValue(18500.5);
        F_Xjyh_Jk->tnote->setText("还款");
        click(d, "btnAdd");
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    click(F_Xjyh, "btnJk");
    // The balance shows at once; the journal when queried.
    EXPECT_EQ(column(F_Xjyh->grid1(), "yh_zje"), QStringList({"0", "18500.5", "0"}));
    // Amounts show in yuan with thousands, their sum in the footer too.
    EXPECT_EQ(test::ShownColumn(F_Xjyh->grid1(), "yh_zje"),
              QStringList({"￥0.00", "￥18,500.50", "￥0.00"}));
    EXPECT_EQ(F_Xjyh->grid1()->footerText(1), "￥18,500.50");
    // F2 takes the account from the current row of the upper grid, so the row is moved from 现金 to
    // 工行帐号 first; the heading changes with the query.
    ASSERT_TRUE(F_Xjyh->grid1()->locate("yh_name", "工行帐号"));
    press(F_Xjyh, Qt::Key_F2);
    EXPECT_EQ(F_Xjyh->lTitle->text(), "[工行帐号]明细");
    EXPECT_EQ(column(F_Xjyh->grid2(), "xj_dlx"), QStringList{"现金银行收款"});
    EXPECT_EQ(column(F_Xjyh->grid2(), "xj_je"), QStringList{"18500.5"});
    EXPECT_EQ(test::ShownColumn(F_Xjyh->grid2(), "xj_je"), QStringList{"￥18,500.50"});
    EXPECT_EQ(F_Xjyh->grid2()->footerText(3), "￥18,500.50");
    EXPECT_EQ(column(F_Xjyh->grid2(), "u_name"), QStringList{test::seed::kSalesHandlerName});
    EXPECT_EQ(F_Xjyh->grid2()->footerText(1), "1");
    EXPECT_BOOKS_BALANCED();
}

// Two dialogs deep: the expense dialog opens the types dialog, and the type added there must come
// back chosen without losing the amount already typed.
TEST_F(FinanceWindowTest, ExpenseWithATypeAddedFromItsDialog) {
    F_Fyjsr = new TF_Fyjsr();
    F_Fyjsr->show();
    EXPECT_EQ(F_Fyjsr->comLx->currentText(), "全部项目");
    EXPECT_EQ(F_Fyjsr->comUser->currentText(), "所有员工");
    EXPECT_EQ(F_Fyjsr->grid1()->rowCount(), 0);
    SetModalHandler([](QDialog* d) {
        d->show();
        EXPECT_EQ(d, F_Fyjsr_Add);
        EXPECT_EQ(F_Fyjsr_Add->comLx->count(), 1);  // only "增加新类型"
        EXPECT_EQ(F_Fyjsr_Add->comLx->currentIndex(), -1);
        // Replaces the handler while the outer one is still running, so that the next dialog to
        // open, the types dialog, gets this one.
        SetModalHandler([](QDialog* types) {
            types->show();
            EXPECT_EQ(callerTag, "add");
            F_Fylx->tlx->setText(" 运输费 ");
            click(types, "btnAdd");
            // An emptied box is the sign that the type was saved. Adding the same name without
            // blanks is then refused, which shows the first was stored trimmed.
            EXPECT_EQ(F_Fylx->tlx->text(), "");
            F_Fylx->tlx->setText("运输费");
            {
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Ok);
                click(types, "btnAdd");
                EXPECT_EQ(prompts.texts(), QStringList{"该类型名称已经存在！"});
            }
            press(types, Qt::Key_Escape);
            return types->result();
        });
        F_Fyjsr_Add->tje->setValue(30);
        // Qt sends activated for a choice by the user, not for an index set from code, so the
        // signal is emitted by hand. Index 0 is the "增加新类型" entry, the sole one at this point.
        emit F_Fyjsr_Add->comLx->activated(0);
        // The tag is "add" just while the types dialog is open and must be empty again once it has
        // closed.
        EXPECT_EQ(callerTag, "");
        EXPECT_EQ(F_Fyjsr_Add->comLx->currentText(), "运输费");
        EXPECT_EQ(F_Fyjsr_Add->tje->value(), 30);
        click(d, "btnAdd");
        return d->result();
    });
    click(F_Fyjsr, "btnAdd");
    EXPECT_EQ(column(F_Fyjsr->grid1(), "fy_lx"), QStringList{"运输费"});
    // The dialog takes 30 and the entry is stored as -30, being an expense. The cash account,
    // starting from 0, falls to -30 by the same amount.
    EXPECT_EQ(column(F_Fyjsr->grid1(), "zje"), QStringList{"-30"});
    EXPECT_EQ(column(F_Fyjsr->grid2(), "fy_je"), QStringList{"-30"});
    EXPECT_EQ(F_Fyjsr->lTitle->text(), "[运输费]明细");
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), "-30");
    EXPECT_BOOKS_BALANCED();
}

// The heading over the entries names the type they are of, and the list itself while the
// summary shows no type: never an empty "[]明细".
TEST_F(FinanceWindowTest, EntriesHeadingNamesTheirTypeOrTheList) {
    // Whether the heading fits depends on the width of its glyphs, so the font has to be in place
    // before the window is made.
    const test::ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    ASSERT_EQ(AddFeeType(false, "房租", "").storedName, "房租");
    F_Fyjsr = new TF_Fyjsr();
    F_Fyjsr->show();
    // The cases run in order on one window: the expense saved by the second is still in the books
    // during the third, where the filter hides it.
    const struct {
        const char* name;
        std::function<void()> act;
        QString heading;
    } cases[] = {
        {"opened without entries", [] {}, "费用及收入明细"},
        {"an expense entered, F2",
         [] {
             FeeEntry e;
             e.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
             e.type = QStringLiteral("房租");
             e.amount = 500;
             e.handlerSn = test::seed::kHandler;
             e.handlerName = test::seed::kSalesHandlerName;
             e.account = test::seed::kAccount;
             e.operatorName = curAdminName;
             // A failed ASSERT inside a lambda leaves the lambda alone; the loop goes on to check
             // the heading.
             ASSERT_EQ(SaveFeeEntry(e), "");
             press(F_Fyjsr, Qt::Key_F2);
         },
         "[房租]明细"},
        {"only income, which has no entries, F2",
         [] {
             // No income type exists, so the summary is empty although the expense entry is there,
             // and the heading falls back to the name of the list.
             F_Fyjsr->comLx->setCurrentText(QStringLiteral("收入"));
             press(F_Fyjsr, Qt::Key_F2);
         },
         "费用及收入明细"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Drawing the window brings its layout up to date, so the label has its final size when
        // its fit is measured.
        F_Fyjsr->grab();
        EXPECT_EQ(F_Fyjsr->lTitle->text(), c.heading);
        EXPECT_TRUE(test::LabelFits(F_Fyjsr->lTitle));
    }
    EXPECT_BOOKS_BALANCED();
}

// Without an account to name, the cash and bank journal has no heading: nothing drawn, not
// an empty "[]明细".
TEST_F(FinanceWindowTest, JournalHeadingWithoutAnAccountIsEmpty) {
    // Must come before the window is made and shown, or its grid would already hold the accounts.
    ExecSql("delete from jxc_yhzh");
    F_Xjyh = new TF_Xjyh();
    F_Xjyh->show();
    press(F_Xjyh, Qt::Key_F2);
    EXPECT_EQ(F_Xjyh->lTitle->text(), "");
    const QImage heading = F_Xjyh->lTitle->grab().toImage();
    // Checks the pixels as well as the text: a first inked position of -1 means that nothing was
    // drawn.
    EXPECT_EQ(test::InkSpan(heading, heading.rect()).first, -1) << "ink in the heading";
}

TEST_F(FinanceWindowTest, AssetOpeningAndLabels) {
    F_Gdzc = new TF_Gdzc();
    F_Gdzc->show();
    EXPECT_EQ(F_Gdzc->lZe->text(), "固定资产总额：0元");
    EXPECT_EQ(F_Gdzc->lQc->text(), "期初金额：0元");
    SetModalHandler([](QDialog* d) {
        d->show();
        F_Gdzc_Qc->tje->setValue(1200);
        // The success message is a prompt too, so its answer has to be ready before the click.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(d, "btnAdd");
        EXPECT_EQ(prompts.texts(), QStringList{"保存成功！"});
        return d->result();
    });
    click(F_Gdzc, "btnQc");
    // The total and the list follow the posting without a query being run by hand.
    EXPECT_EQ(F_Gdzc->lZe->text(), "固定资产总额：1200元");
    EXPECT_EQ(column(F_Gdzc->grid(), "zc_lx"), QStringList{"期初资产"});
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    // The first opening now counts as a movement, so the button answers with the refusal.
    click(F_Gdzc, "btnQc");
    EXPECT_EQ(prompts.texts(),
              QStringList{"固定资产已经存在资产增加或减少或期初资产，不能再期初建账！"});
}

// Each dialog from its opener, and each window, closes with Esc and writes nothing.
TEST_F(FinanceWindowTest, EveryDialogClosesWithEsc) {
    F_Xjyh = new TF_Xjyh();
    F_Fyjsr = new TF_Fyjsr();
    F_Gdzc = new TF_Gdzc();
    const struct {
        const char* dialog;
        std::function<void()> open;
    } cases[] = {
        {"F_Xjyh_Jk", [] { click(F_Xjyh, "btnJk"); }},
        {"F_Xjyh_Ck", [] { click(F_Xjyh, "btnCk"); }},
        {"F_Xjyh_Zz", [] { click(F_Xjyh, "btnZz"); }},
        {"F_Yhzh", [] { click(F_Xjyh, "btnQcjz"); }},
        {"F_Fyjsr_Add", [] { click(F_Fyjsr, "btnAdd"); }},
        {"F_Fyjsr_Add1", [] { click(F_Fyjsr, "btnAdd1"); }},
        {"F_Fylx",
         [] {
             // This dialog's opener is the type box inside the expense dialog, not a button of a
             // window. The expense dialog is shown directly and not modally, so the handler sees
             // F_Fylx alone. The null check lets the case work even if the earlier one did not
             // create the dialog.
             if (!F_Fyjsr_Add) F_Fyjsr_Add = new TF_Fyjsr_Add();
             F_Fyjsr_Add->show();
             emit F_Fyjsr_Add->comLx->activated(0);
             F_Fyjsr_Add->hide();
         }},
        {"F_Gdzc_Zj", [] { click(F_Gdzc, "btnZj"); }},
        {"F_Gdzc_Js", [] { click(F_Gdzc, "btnJs"); }},
        {"F_Gdzc_Qc", [] { click(F_Gdzc, "btnQc"); }},
    };
    for (QDialog* w : std::initializer_list<QDialog*>{F_Xjyh, F_Fyjsr, F_Gdzc}) w->show();
    // Taken after the windows are shown, so the comparison at the end covers the opening of the
    // dialogs and the closing with Esc.
    const QMap<QString, QStringList> before = test::dumpDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        QString seen;
        // Captures seen by reference, which lives for one pass of the loop; the handler is
        // therefore set anew on each pass and removed after the last.
        SetModalHandler([&](QDialog* d) {
            d->show();
            seen = d->objectName();
            press(d, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        c.open();
        // If the opener showed no dialog, seen is still empty and the case fails here.
        EXPECT_EQ(seen, c.dialog);
    }
    SetModalHandler(nullptr);
    // Esc hides a window and does not delete it, so its pointer can still be asked for isVisible;
    // TearDown does the deleting.
    for (QDialog* w : std::initializer_list<QDialog*>{F_Xjyh, F_Fyjsr, F_Gdzc}) {
        press(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(test::dumpDatabase(), before);
}

TEST_F(FinanceWindowTest, RegisteredWithTheMainWindow) {
    RegisterProgramWindows();
    // Windows are registered under their class names with the TF_ prefix, unlike the object names
    // such as "F_Xjyh_Jk" compared above.
    for (const char* name : {"TF_Fyjsr", "TF_Xjyh", "TF_Gdzc"})
        EXPECT_TRUE(IsWindowRegistered(QLatin1String(name))) << name;
}

}  // namespace
