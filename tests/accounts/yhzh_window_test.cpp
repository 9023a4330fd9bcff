// The cash and bank account list and the payment methods through their controls, reached
// from the collection window's boxes: adding, modifying, deleting an account and setting
// its opening amount with their refusals; adding and deleting a method and handing one
// back to the box that opened the list.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "amount_box.h"
#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "fkfs.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "wlzwkh_sk.h"
#include "yhzh.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// Dialogs here run through a modal handler: code under test that opens a dialog calls the function
// last given to SetModalHandler, which shows the dialog, works its controls and returns its
// result. A handler may set another one for the dialog it is about to open, so a test reads in the
// order a user would work. Message boxes are answered separately, by ScriptedPrompts.
class YhzhWindowTest : public test::AccountSetTest {
protected:
    // The base set-up comes first because the seeding writes into its account set. The two globals
    // have to be in place before collection() constructs the window.
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        cashBankOn = QStringLiteral("1");
        currentCustomerCode = test::seed::kCustomer;
    }
    // The handler goes first: it may hold references to locals of a test that has already
    // returned, for instance after a failed ASSERT. The windows are deleted while the account set
    // still exists.
    void TearDown() override {
        SetModalHandler(nullptr);
        for (QDialog* w : std::initializer_list<QDialog*>{
                 F_WlzwKh_SK, F_Yhzh, F_Yhzh_Add, F_Yhzh_Modi, F_Yhzh_Qcjz, F_Fkfs, F_Fkfs_Add})
            delete w;
        // Nulling matters as much as deleting: collection() builds a window only when the pointer
        // is null, so a stale pointer would hand the next test a deleted window.
        F_WlzwKh_SK = nullptr, F_Yhzh = nullptr, F_Yhzh_Add = nullptr, F_Yhzh_Modi = nullptr;
        F_Yhzh_Qcjz = nullptr, F_Fkfs = nullptr, F_Fkfs_Add = nullptr;
        currentCustomerCode.clear();
        callerTag.clear();
        AccountSetTest::TearDown();
    }
    static TF_WlzwKh_SK* collection() {
        if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
        F_WlzwKh_SK->show();
        return F_WlzwKh_SK;
    }
    // Reads just the visible rows, in the order shown, so a comparison with a list checks sorting
    // and filtering as well as content.
    static QStringList names(const DataGrid* grid, const char* field) {
        QStringList out;
        for (int row : grid->visibleRows())
            out << grid->value(row, QLatin1String(field)).toString();
        return out;
    }
    // The ASSERT leaves only this helper, not the test that called it. After a failed locate the
    // test runs on with whatever row was current, and the message names the value that was not
    // found.
    static void select(DataGrid* grid, const char* field, const QString& value) {
        ASSERT_TRUE(grid->locate(QLatin1String(field), value)) << value.toStdString();
    }
    // Reads the table rather than the grid, so it proves what was saved and not merely what is
    // displayed.
    static QString balance(const QString& name) {
        return GetFirstValue("select yh_zje from jxc_yhzh where yh_name=?", {name});
    }
};

TEST_F(YhzhWindowTest, AccountsAddedModifiedOpenedAndDeletedFromTheCollectionBox) {
    TF_WlzwKh_SK* sk = collection();
    // Entry 0 is a command and not an account, which is why the first account, 现金, is the current
    // text and why activating index 0 further down opens the list.
    EXPECT_EQ(sk->comYhzh->itemText(0), "新增付款账户.....");
    EXPECT_EQ(sk->comYhzh->currentText(), "现金");

    // The list opened from the box with callerTag "sk"; inside it, every command.
    QString tagSeen;
    SetModalHandler([&](QDialog* d) {
        d->show();
        // Any dialog other than the account list is rejected at once, so an unexpected one cannot
        // start the script below.
        if (d != F_Yhzh) return int(QDialog::Rejected);
        // Copied while the list is open, since the tag is empty again once the box's signal has
        // returned.
        tagSeen = callerTag;
        DataGrid* grid = F_Yhzh->grid();
        EXPECT_EQ(names(grid, "yh_name"), (QStringList{"现金", "工行帐号", "建行帐号"}));
        EXPECT_EQ(grid->footerText(0), "合计：");
        EXPECT_EQ(grid->footerText(1), "3");

        // Add: refused without a name, then saved.
        SetModalHandler([&](QDialog* add) {
            add->show();
            EXPECT_EQ(F_Yhzh_Add->tje->value(), 0);
            EXPECT_TRUE(F_Yhzh_Add->tname->text().isEmpty());
            F_Yhzh_Add->ttype->setText(QStringLiteral("银行"));
            {
                // The answer has to be queued before the click, because the prompt comes up and is
                // answered inside click().
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Ok);
                click(add, "btnSave");
                EXPECT_EQ(prompts.texts(), QStringList{"账户名称必须填写！"});
            }
            // A refused save leaves the dialog open with its type still entered, so only the name
            // and the amount are filled in before the second save.
            EXPECT_TRUE(add->isVisible());
            F_Yhzh_Add->tname->setText(QStringLiteral("农行帐号"));
            F_Yhzh_Add->tje->setValue(500);
            click(add, "btnSave");
            return add->result();
        });
        // The click returns only after the handler above has finished with the add dialog, so the
        // next lines already see the new row.
        click(d, "btnAdd");
        EXPECT_EQ(names(grid, "yh_name").last(), "农行帐号");
        EXPECT_EQ(balance("农行帐号"), "500");
        EXPECT_EQ(test::ShownColumn(grid, "yh_zje").last(), "￥500.00");

        // Modify: "现金" refused; another's name refused; then renamed.
        select(grid, "yh_name", "现金");
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnModi");
            EXPECT_EQ(prompts.texts(), QStringList{"“现金”不能修改！"});
        }
        select(grid, "yh_name", "农行帐号");
        SetModalHandler([&](QDialog* modi) {
            modi->show();
            // The fields come from the row selected in the grid, so the selection before the click
            // decides which account is modified.
            EXPECT_EQ(F_Yhzh_Modi->tname->text(), "农行帐号");
            EXPECT_EQ(F_Yhzh_Modi->ttype->text(), "银行");
            F_Yhzh_Modi->tname->setText(QStringLiteral("工行帐号"));
            {
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Ok);
                click(modi, "btnSave");
                EXPECT_EQ(prompts.texts(), QStringList{"账户名称工行帐号已经存在！"});
            }
            F_Yhzh_Modi->tname->setText(QStringLiteral("农行二"));
            click(modi, "btnSave");
            return modi->result();
        });
        click(d, "btnModi");
        EXPECT_EQ(names(grid, "yh_name").last(), "农行二");

        // Opening amount: replaces the balance until a journal row names the account.
        select(grid, "yh_name", "农行二");
        SetModalHandler([&](QDialog* qc) {
            qc->show();
            EXPECT_EQ(F_Yhzh_Qcjz->lname->text(), "农行二");
            // The box starts at 0 although the account was added with 500, and the amount entered
            // replaces the balance: 80 afterwards, not 580.
            EXPECT_EQ(F_Yhzh_Qcjz->tje->value(), 0);
            F_Yhzh_Qcjz->tje->setValue(80);
            click(qc, "btnOK");
            return qc->result();
        });
        click(d, "btnQcjz");
        EXPECT_EQ(balance("农行二"), "80");
        // The amount of this row is 0 on purpose: the mere presence of a row with the account's
        // name blocks the opening amount, whatever it adds up to.
        ExecSql("insert into jxc_xjyh (xj_rq,xj_je,xj_kmmc) values ('2024-03-01',0,'农行二')");
        select(grid, "yh_name", "农行二");
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnQcjz");
            EXPECT_EQ(prompts.texts(), QStringList{"该银行账户已有业务发生，不能建立期初帐！"});
        }

        // Delete: "现金" refused; another after the question.
        select(grid, "yh_name", "现金");
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnDele");
            EXPECT_EQ(prompts.texts(), QStringList{"“现金”不能删除！"});
        }
        // No journal row names 建行帐号, so the question is the only prompt, and Yes deletes the
        // account.
        select(grid, "yh_name", "建行帐号");
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(d, "btnDele");
            EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除该银行账户吗！"});
        }
        EXPECT_EQ(names(grid, "yh_name"), (QStringList{"现金", "工行帐号", "农行二"}));
        click(d, "btnExit");
        return d->result();
    });
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so the signal is
    // emitted by hand. The whole script above runs inside this line.
    emit sk->comYhzh->activated(0);
    SetModalHandler(nullptr);
    EXPECT_EQ(tagSeen, "sk");
    EXPECT_TRUE(callerTag.isEmpty());
    // The box filled again, its first account chosen.
    QStringList items;
    for (int i = 0; i < sk->comYhzh->count(); ++i) items << sk->comYhzh->itemText(i);
    // The command entry plus the three accounts left: the deleted one is gone and the renamed one
    // appears under its new name.
    EXPECT_EQ(items, (QStringList{"新增付款账户.....", "现金", "工行帐号", "农行二"}));
    EXPECT_EQ(sk->comYhzh->currentText(), "现金");
}

TEST_F(YhzhWindowTest, PaymentMethodsAddedDeletedAndHandedBack) {
    TF_WlzwKh_SK* sk = collection();
    EXPECT_EQ(sk->comFkfs->currentText(), "现金");
    SetModalHandler([&](QDialog* d) {
        d->show();
        if (d != F_Fkfs) return int(QDialog::Rejected);
        EXPECT_EQ(callerTag, "sk");
        DataGrid* grid = F_Fkfs->grid();
        EXPECT_EQ(names(grid, "fk_name"), (QStringList{"现金", "银行转帐"}));
        SetModalHandler([&](QDialog* add) {
            add->show();
            // Blanks alone count as an empty name.
            F_Fkfs_Add->tname->setText(QStringLiteral("  "));
            {
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Ok);
                click(add, "btnSave");
                EXPECT_EQ(prompts.texts(), QStringList{"付款方式必须填写！"});
            }
            F_Fkfs_Add->tname->setText(QStringLiteral("支票"));
            click(add, "btnSave");
            return add->result();
        });
        click(d, "btnAdd");
        // The new method gets the number after the highest one present: 100003 follows 100002.
        EXPECT_EQ(names(grid, "fk_sn"), (QStringList{"100001", "100002", "100003"}));
        select(grid, "fk_name", "银行转帐");
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(d, "btnDele");
            EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除该单位信息吗！"});
        }
        EXPECT_EQ(names(grid, "fk_name"), (QStringList{"现金", "支票"}));
        // A double click hands the method back and closes the list.
        select(grid, "fk_name", "支票");
        // Stands in for the double click and passes the row that select() has just made current.
        emit grid->rowActivated(grid->currentRow());
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    emit sk->comFkfs->activated(0);
    SetModalHandler(nullptr);
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_EQ(sk->comFkfs->currentText(), "支票");
    // Two methods are left, 现金 and 支票; the third entry is not a method.
    EXPECT_EQ(sk->comFkfs->count(), 3);

    // Closed with "退出": the box stays empty.
    SetModalHandler([&](QDialog* d) {
        d->show();
        click(d, "btnExit");
        return d->result();
    });
    emit sk->comFkfs->activated(0);
    SetModalHandler(nullptr);
    // The earlier choice 支票 is not restored: leaving the list without handing a method back clears
    // the selection.
    EXPECT_EQ(sk->comFkfs->currentIndex(), -1);
}

}  // namespace
