// The supplier account window through its controls: the documents of tab 1 with their
// order, footers and details, a one-bill payment whose difference is written off in the
// scripted difference dialog, a deletion with an empty then a given reason, and the
// whole-bill return refused for a payment row.

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "amount_box.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "payables_fixture.h"
#include "prompts.h"
#include "wlzwghs.h"
#include "wlzwghs_fk.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kSaveQuestion =
    QStringLiteral("单据保存后不能修改，是否确认保存？\n\n管理员可以在往来账目中删除错误的单据！");

class WlzwGhsWindowTest : public PayablesTest {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        delete F_WlzwGhs_Dele, F_WlzwGhs_Dele = nullptr;
        delete F_WlzwGhs_FK1, F_WlzwGhs_FK1 = nullptr;
        delete F_WlzwGhs_FuKuan, F_WlzwGhs_FuKuan = nullptr;
        delete F_WlzwGhs_Fukuan_Chae, F_WlzwGhs_Fukuan_Chae = nullptr;
        delete F_Wlzwghs_Fukuan_Chae2, F_Wlzwghs_Fukuan_Chae2 = nullptr;
        TF_WlzwGhs::wholeReturnDoor = nullptr;
        currentBillNo.clear();
        currentSupplierCode.clear();
        dialogResult.clear();
        PayablesTest::TearDown();
    }
    // The window shown, listing March 2024.
    TF_WlzwGhs* open() {
        if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
        F_WlzwGhs->show();
        F_WlzwGhs->tdate1->setDate(QDate(2024, 3, 1));
        F_WlzwGhs->tdate2->setDate(QDate(2024, 3, 31));
        click(F_WlzwGhs, "btnSearch2");
        return F_WlzwGhs;
    }
    static QStringList column(DataGrid* g, const QString& field) {
        QStringList out;
        for (int r : g->visibleRows()) out << g->value(r, field).toString();
        return out;
    }
    static void select(DataGrid* g, const QString& number) {
        ASSERT_TRUE(g->locate("djh", number));
        emit g->view()->clicked(g->view()->currentIndex());
    }
};

TEST_F(WlzwGhsWindowTest, Tab1PaymentWithWriteOffAndDeletion) {
    postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
    postReceipt(kR2, seed::kGoodsB, 10, 5, 20);
    TF_WlzwGhs* w = open();
    EXPECT_EQ(w->windowTitle(), "往来账务(供货商)");

    // Newest first, receipts before returns and payments, higher numbers first.
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kR2, kR1}));
    EXPECT_EQ(column(w->grid, "zflx"), QStringList({"进货支付", "进货支付"}));
    EXPECT_EQ(w->grid->footerText(1), "2");
    EXPECT_EQ(w->grid->footerValue(w->grid->columnOf("wfje")).toDouble(), 130);
    EXPECT_EQ(w->grid->footerValue(w->grid->columnOf("sfje")).toDouble(), 20);
    select(w->grid, kR2);
    EXPECT_EQ(child<QLabel>(w, "ghsmsg")->text(),
              kR2 + " " + seed::kSupplierName + "  出货仓库：" + seed::kWarehouseName);
    EXPECT_EQ(column(w->goodsGrid, "g_sn"), QStringList({seed::kGoodsB}));
    EXPECT_EQ(column(w->moneyGrid, "sfje"), QStringList({"20"}));

    // Pay R1: the choice dialog, the payment preset with the exact 100 owed, 60 typed,
    // the difference written off.
    select(w->grid, kR1);
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d->objectName() == QLatin1String("F_WlzwGhs_FK1")) {
            EXPECT_EQ(child<QRadioButton>(d, "rFk")->text(), "为单据" + kR1 + "付款");
            EXPECT_TRUE(child<QRadioButton>(d, "rFk")->isChecked());
            click(d, "btnOK");
        } else if (d->objectName() == QLatin1String("F_WlzwGhs_FuKuan")) {
            EXPECT_EQ(child<QLabel>(d, "ghsname")->text(), seed::kSupplierName);
            EXPECT_EQ(child<QLabel>(d, "qkje")->text(), "￥100.00");
            auto* amount = child<AmountBox>(d, "tfkje");
            EXPECT_EQ(amount->value(), 100);
            amount->setValue(60);
            click(d, "btnOK");
        } else if (d->objectName() == QLatin1String("F_Wlzwghs_Fukuan_Chae2")) {
            EXPECT_EQ(child<QRadioButton>(d, "rYh")->text(), "该单据对我方欠款40元进行核销");
            EXPECT_TRUE(child<QRadioButton>(d, "rQk")->isChecked());
            child<QRadioButton>(d, "rYh")->setChecked(true);
            click(d, "btnOK");
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btn_FuKuan");
        EXPECT_EQ(prompts.texts(), QStringList({kSaveQuestion}));
    }
    EXPECT_EQ(shown, QStringList({"F_WlzwGhs_FK1", "F_WlzwGhs_FuKuan", "F_Wlzwghs_Fukuan_Chae2"}));
    EXPECT_EQ(rowOf("select j_yfje,j_sfje,j_yhje from jxc_jhd where j_sn=?", {kR1}),
              QStringList({"60", "60", "40"}));
    EXPECT_EQ(lwje(), "-30");
    EXPECT_EQ(rowOf("select yy_cgje from jxc_tempyyfx where yy_rq=?", {kReceiptDate}),
              QStringList({"110"}));
    EXPECT_EQ(rowOf("select xj_je,ck_name from jxc_xjyh where xj_dlx='付款单付款'"),
              QStringList({"-60", seed::kWarehouseName}));
    EXPECT_EQ(MoneyText(-lwje().toDouble()), MoneyText(openItems()));
    EXPECT_BOOKS_BALANCED();
    // The list shows the receipt closed.
    ASSERT_TRUE(w->grid->locate("djh", kR1));
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "wfje").toDouble(), 0);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "yhje").toDouble(), 40);

    // Delete R2: an empty reason is refused and the dialog stays; a reason deletes it.
    select(w->grid, kR2);
    int tries = 0;
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_WlzwGhs_Dele");
        d->show();
        EXPECT_EQ(child<QLabel>(d, "lTitle")->text(), "即将删除采购进货单：");
        EXPECT_EQ(child<QLabel>(d, "ldjh")->text(), kR2);
        click(d, "btnOK");
        ++tries;
        child<QTextEdit>(d, "tnote")->setPlainText("数量开错");
        click(d, "btnOK");
        if (d->isVisible()) d->reject();
        return d->result();
    });
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btn_Dele");
        EXPECT_EQ(prompts.texts(), QStringList({"删除原因不能为空！"}));
    }
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_jhd where j_sn=?", {kR2}), "0");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "删除进货单" + kR2 + ",删除原因为：数量开错");
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kR1}));
    EXPECT_BOOKS_BALANCED();
}

// A payment whose difference was written off has no row of its own in the list: it is found
// in the receipt's money pane and deleted there; the receipt gets back its due and discount,
// the day's and month's purchase figures and the stock value come back, and the receipt is
// then deleted in turn.
TEST_F(WlzwGhsWindowTest, AWrittenOffPaymentIsDeletedFromItsReceiptsMoneyPaneThenTheReceipt) {
    const BooksBaseline before = BooksBaseline::Take();
    const QMap<QString, QStringList> beforeReceipt = BooksFigures();
    postReceipt(kR1, seed::kGoodsA, 20, 10, 0);
    const QMap<QString, QStringList> beforePayment = BooksFigures();
    pay(kR1, 150, "yh");
    TF_WlzwGhs* w = open();
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kR1}));
    select(w->grid, kR1);
    auto* details = child<QTabWidget>(w, "cxPage2");
    details->setCurrentWidget(w->moneyGrid);
    EXPECT_TRUE(w->btn_DeleFk->isVisible());
    EXPECT_TRUE(column(w->moneyGrid, "djh").contains(kG1));
    EXPECT_EQ(w->moneyGrid->value(w->moneyGrid->currentRow(), "djh").toString(), kG1);
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_WlzwGhs_Dele");
        d->show();
        EXPECT_EQ(child<QLabel>(d, "lTitle")->text(), "即将删除采购付款单：");
        EXPECT_EQ(child<QLabel>(d, "ldjh")->text(), kG1);
        EXPECT_EQ(child<QLabel>(d, "lsfje")->text(), "150");
        child<QTextEdit>(d, "tnote")->setPlainText("金额开错");
        click(d, "btnOK");
        if (d->isVisible()) d->reject();
        return d->result();
    });
    click(w, "btn_DeleFk");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_ghsfk"), "0");
    EXPECT_EQ(rowOf("select j_yfje,j_sfje,j_yhje from jxc_jhd where j_sn=?", {kR1}),
              QStringList({"200", "0", "0"}));
    EXPECT_EQ(BooksFigures(), beforePayment);
    EXPECT_BOOKS_BALANCED(before);
    ASSERT_GE(w->grid->currentRow(), 0);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "djh").toString(), kR1);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "wfje").toDouble(), 200);

    SetModalHandler([&](QDialog* d) {
        d->show();
        EXPECT_EQ(child<QLabel>(d, "ldjh")->text(), kR1);
        child<QTextEdit>(d, "tnote")->setPlainText("金额开错");
        click(d, "btnOK");
        if (d->isVisible()) d->reject();
        return d->result();
    });
    click(w, "btn_Dele");
    SetModalHandler(nullptr);
    EXPECT_TRUE(column(w->grid, "djh").isEmpty());
    EXPECT_EQ(BooksFigures(), beforeReceipt);
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(WlzwGhsWindowTest, PaymentRowsPayByAllocationAndAreNotReturned) {
    postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
    pay({}, 150);
    ExecSql("update jxc_ghsfk set gf_fkrq='2024-03-20'");
    TF_WlzwGhs* w = open();
    // The payment's leftover 50 is listed as paid and as a negative open amount.
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kG1, kR1}));
    select(w->grid, kG1);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "wfje").toDouble(), -50);
    EXPECT_EQ(w->goodsGrid->rowCount(), 0);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btn_Zdth");
        EXPECT_EQ(prompts.texts(),
                  QStringList({"单据" + kG1 + "不能退货，只有“CJ”开头的单据才能退货！"}));
    }
    // Paying from a payment row opens the payment window at once, spread over the open
    // receipts: the supplier owes us 50, so the whole amount is left over.
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        EXPECT_EQ(child<QLabel>(d, "qkje")->text(), "￥-50.00");
        child<AmountBox>(d, "tfkje")->setValue(10);
        click(d, "btnOK");
        if (d->isVisible()) d->reject();
        return d->result();
    });
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btn_FuKuan");
    }
    EXPECT_EQ(shown, QStringList({"F_WlzwGhs_FuKuan"}));
    EXPECT_EQ(lwje(), "60");
    // A spread payment's journal row names the warehouse of the row it was started from:
    // the first one (posted with the receipt's warehouse) does, this one from a payment
    // row names none.
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_xjyh where xj_dlx='付款单付款' and "
                            "coalesce(ck_name,'')=''"),
              "1");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(WlzwGhsWindowTest, FromTheReturnWindowTheWholeReturnClosesTheWindow) {
    postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
    postReceipt(kR2, seed::kGoodsB, 10, 5, 0);
    QStringList handedOver;
    TF_WlzwGhs::wholeReturnDoor = [&](const QString& no, bool returnWindowOpen) {
        handedOver << no + (returnWindowOpen ? "/open" : "/shown");
        return true;
    };
    QStringList listed;
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_WlzwGhs");
        d->show();
        auto* w = static_cast<TF_WlzwGhs*>(d);
        // The supplier's documents of this month: the receipts are dated today.
        EXPECT_EQ(child<QLineEdit>(d, "tGhsName")->text(), seed::kSupplierName);
        listed = column(w->grid, "djh");
        select(w->grid, kR1);
        click(d, "btn_Zdth");
        return d->result();
    });
    ExecSql("update jxc_jhd set j_jhrq=?", {today()});
    TF_WlzwGhs::openFromBillWindow(" " + seed::kSupplierName + " ", true);
    EXPECT_EQ(listed, QStringList({kR2, kR1}));
    EXPECT_EQ(handedOver, QStringList({kR1 + "/open"}));
    EXPECT_FALSE(F_WlzwGhs->isVisible());
    EXPECT_EQ(F_WlzwGhs->result(), QDialog::Rejected);
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_TRUE(openMode.isEmpty());
}

}  // namespace
