// The amount box of the collection and payment windows as the operator types into it:
// what was typed is what the save checks. An empty or unreadable amount, or one of the
// wrong sign while something is owed, gets the window's own message and nothing is asked
// or written; the box takes no more characters than its field holds, the arrow keys do
// not change it, and leaving it keeps the text typed.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include "accounts_fixture.h"
#include "amount_box.h"
#include "books.h"
#include "datagrid.h"
#include "globals.h"
#include "grid_fit.h"
#include "helpers.h"
#include "modal.h"
#include "payables_fixture.h"
#include "program_look.h"
#include "prompts.h"
#include "wlzwghs_fk.h"
#include "wlzwkh_sk.h"
#include "yhzh.h"

using namespace jxc;
using namespace jxc::test;

namespace {

void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Replaces the amount shown by the text, one key at a time, and leaves the box.
void type(AmountBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    key(box, Qt::Key_Backspace);
    for (const QChar c : text) key(box, 0, QString(c));
    box->clearFocus();
}

class MoneyBoxWindowTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        cashBankOn = QStringLiteral("1");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwKh_SK, F_WlzwKh_SK = nullptr;
        delete F_WlzwGhs_FuKuan, F_WlzwGhs_FuKuan = nullptr;
        for (QString* g :
             {&currentBillNo, &currentCustomerCode, &currentSupplierCode, &dialogResult})
            g->clear();
        AccountsTest::TearDown();
    }
};

struct Typed {
    const char* name;
    QString text;   // typed over the amount shown
    QString shown;  // the box's text afterwards
    bool asks;      // reaches the confirmation (answered No): otherwise the refusal only
};

}  // namespace

TEST_F(MoneyBoxWindowTest, WhatWasTypedIsWhatTheSaveChecks) {
    postSale(kS1, seed::kGoodsA, 10, 10, 30);       // the customer owes 70
    PostTestReceipt(kR1, seed::kGoodsA, 7, 10, 0);  // we owe the supplier 70
    const BooksBaseline posted = BooksBaseline::Take();
    const auto stored = dumpDatabase();

    currentCustomerCode = seed::kCustomer;
    currentSupplierCode = seed::kSupplier;
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
    struct Dialog {
        MoneyDialog* d;
        QString refusal;  // the window's text for an amount that is no amount above 0
    };
    const Typed typed[] = {
        {"emptied", {}, QStringLiteral("￥"), false},
        {"negative", QStringLiteral("-5"), QStringLiteral("￥-5"), false},
        {"letters", QStringLiteral("abc"), QStringLiteral("￥abc"), false},
        {"exponent", QStringLiteral("1e12"), QStringLiteral("￥1e12"), false},
        {"too long: the ninth digit is not taken", QStringLiteral("123456789"),
         QStringLiteral("￥12345678"), true},
        {"valid", QStringLiteral("70"), QStringLiteral("￥70"), true},
    };
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    for (const Dialog& dlg : {Dialog{F_WlzwKh_SK, QStringLiteral("收款金额必须大于0！")},
                              Dialog{F_WlzwGhs_FuKuan, QStringLiteral("付款金额不能为负数！")}}) {
        SCOPED_TRACE(dlg.d->objectName().toStdString());
        dlg.d->show();
        AmountBox* box = dlg.d->tfkje;
        EXPECT_EQ(box->text(), QStringLiteral("￥70.00")) << "preset with what is owed";
        // No stepping by the arrow keys.
        box->setFocus();
        key(box, Qt::Key_Up);
        key(box, Qt::Key_PageDown);
        EXPECT_EQ(box->text(), QStringLiteral("￥70.00"));
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.name);
            type(box, t.text);
            // The box shows what was typed, up to its length.
            EXPECT_EQ(box->text(), t.shown);
            ScriptedPrompts prompts;
            if (t.asks)
                prompts.answer(PromptAnswer::No);
            else
                prompts.answer(PromptAnswer::Ok);
            click(dlg.d, "btnOK");
            EXPECT_EQ(prompts.texts(),
                      QStringList{t.asks ? QStringLiteral("单据保存后不能修改，是否确认保存？\n\n"
                                                          "管理员可以在往来账目中删除错误的单据！")
                                         : dlg.refusal});
            EXPECT_TRUE(dlg.d->isVisible()) << "the window stays open";
            EXPECT_EQ(dumpDatabase(), stored) << "nothing written";
        }
        dlg.d->reject();
    }
    EXPECT_BOOKS_BALANCED(posted);

    // Typed and confirmed, the amount typed is saved.
    SetModalHandler(nullptr);
    F_WlzwKh_SK->show();
    type(F_WlzwKh_SK->tfkje, QStringLiteral("70"));
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(F_WlzwKh_SK, "btnOK");
    }
    EXPECT_FALSE(F_WlzwKh_SK->isVisible());
    EXPECT_EQ(GetFirstValue("select kf_je from jxc_khfk where kh_sn=?", {seed::kCustomer}), "70");
    EXPECT_BOOKS_BALANCED(posted);
}

// The collection and the payment are booked to the partner handed over as the window opened,
// whatever another window writes into the shared codes while it is open.
TEST_F(MoneyBoxWindowTest, MoneyGoesToThePartnerHandedOverAtOpening) {
    postSale(kS1, seed::kGoodsA, 10, 10, 30);       // the customer owes 70
    PostTestReceipt(kR1, seed::kGoodsA, 7, 10, 0);  // we owe the supplier 70
    const BooksBaseline posted = BooksBaseline::Take();
    currentCustomerCode = seed::kCustomer;
    currentSupplierCode = seed::kSupplier;
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
    struct Case {
        MoneyDialog* d;
        QString* shared;
        QString partner;
        const char* table;  // the money rows written, with their partner column
        const char* column;
    };
    const Case cases[] = {
        {F_WlzwKh_SK, &currentCustomerCode, seed::kCustomer, "jxc_khfk", "kh_sn"},
        {F_WlzwGhs_FuKuan, &currentSupplierCode, seed::kSupplier, "jxc_ghsfk", "ghs_sn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d->objectName().toStdString());
        c.d->show();
        *c.shared = QStringLiteral("100001");  // another window's partner
        type(c.d->tfkje, QStringLiteral("70"));
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(c.d, "btnOK");
        }
        EXPECT_FALSE(c.d->isVisible());
        EXPECT_EQ(c.d->partnerSn(), c.partner);
        const QString column = QLatin1String(c.column);
        EXPECT_EQ(rowsOf("select " + column + " from " + QLatin1String(c.table), {}, {column}),
                  QStringList{c.partner});
    }
    EXPECT_BOOKS_BALANCED(posted);
}

// At its first showing each window gives the amount owed as the amount box beside it shows
// amounts, and its list of the bills to settle shows every column whole, the open amount
// last: the one the operator collects or pays against.
TEST_F(MoneyBoxWindowTest, OwedAmountAndTheOpenBillsShowWhole) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    postSale(kS1, seed::kGoodsA, 550, 10, 0);         // the customer owes 5500
    PostTestReceipt(kR1, seed::kGoodsA, 550, 10, 0);  // we owe the supplier 5500
    currentCustomerCode = seed::kCustomer;
    currentSupplierCode = seed::kSupplier;
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
    for (MoneyDialog* d :
         {static_cast<MoneyDialog*>(F_WlzwKh_SK), static_cast<MoneyDialog*>(F_WlzwGhs_FuKuan)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        d->grab();
        EXPECT_EQ(d->qkje->text(), QStringLiteral("￥5500.00"));
        EXPECT_EQ(d->tfkje->text(), QStringLiteral("￥5500.00"));
        EXPECT_TRUE(LabelFits(d->qkje));
        ASSERT_EQ(d->grid->rowCount(), 1);
        const QTableView* view = d->grid->view();
        EXPECT_EQ(CutColumns(view->horizontalHeader()), QStringList{});
        for (int c = 0; c < d->grid->columnCount(); ++c)
            EXPECT_EQ(CutCellTexts(view, c), QStringList{}) << c;
        EXPECT_EQ(ShownColumn(d->grid, QStringLiteral("wfje")), QStringList{"5500.00"});
        EXPECT_EQ(CutFooterTexts(d->grid), QStringList{});
        d->reject();
    }
}

TEST_F(MoneyBoxWindowTest, OpeningAmountOfAnAccountAsTyped) {
    TF_Yhzh_Qcjz d;
    d.code = GetFirstValue("select yh_sn from jxc_yhzh where yh_name=?", {seed::kAccount});
    d.show();
    const auto stored = dumpDatabase();
    struct Case {
        const char* name;
        QString text;
        QString refusal;  // empty: saved
    };
    for (const Case& c :
         {Case{"emptied", {}, QStringLiteral("期初金额必须为数字！")},
          Case{"letters", QStringLiteral("12a"), QStringLiteral("期初金额必须为数字！")},
          Case{"negative", QStringLiteral("-5"), QStringLiteral("期初金额不能为负数！")},
          Case{"eleven digits: ten are taken", QStringLiteral("12345678901"), {}}}) {
        SCOPED_TRACE(c.name);
        type(d.tje, c.text);
        ScriptedPrompts prompts;
        if (!c.refusal.isEmpty()) prompts.answer(PromptAnswer::Ok);
        click(&d, "btnOK");
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompts.texts().isEmpty());
            EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {d.code}),
                      "1234567890");
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.refusal});
            EXPECT_EQ(dumpDatabase(), stored) << "nothing written";
        }
    }
}
