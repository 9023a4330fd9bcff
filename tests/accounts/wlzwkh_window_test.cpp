// The customer account window through its controls: tab 1 in its order with footers,
// details, filters, the list's menu, sorting and the customer picker; a collection through
// the collection window with the difference settled in its dialog; a deletion refused for
// a blank reason and done with one; the whole-bill return into the customer return
// window (shown, or waiting below when it opened the account window); the prints of
// "查看单据".

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "accounts_fixture.h"
#include "amount_box.h"
#include "books.h"
#include "capitals.h"
#include "collection_logic.h"
#include "company_texts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "report.h"
#include "seeds.h"
#include "settings.h"
#include "spxs_logic.h"
#include "tips.h"
#include "windows.h"
#include "wlzwkh.h"
#include "wlzwkh_sk.h"
#include "xshh_logic.h"
#include "xsth.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using jxc::test::rowOf;
namespace seed = jxc::test::seed;

namespace {

// Keys as the operator types them.
void keyClick(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
void keyClicks(QWidget* w, const QString& text) {
    for (const QChar c : text)
        keyClick(w,
                 c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0,
                 QString(c));
}

QString number(const char* prefix, int serial) {
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
}

class WlzwKhWindowTest : public test::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        cashBankOn = QStringLiteral("1");
        RegisterProgramWindows();
        s1 = number("XS", 1);
        s2 = number("XS", 2);
        r1 = number("XT", 1);
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwKh, F_WlzwKh = nullptr;
        delete F_Wlzwkh_Dele, F_Wlzwkh_Dele = nullptr;
        delete F_Wlzwkh_Skfs, F_Wlzwkh_Skfs = nullptr;
        delete F_WlzwKh_SK, F_WlzwKh_SK = nullptr;
        delete F_WlzwKh_Sk_Chae, F_WlzwKh_Sk_Chae = nullptr;
        delete F_Wlzwkh_Sk_Chae2, F_Wlzwkh_Sk_Chae2 = nullptr;
        delete F_Xsth, F_Xsth = nullptr;
        delete F_Tips, F_Tips = nullptr;
        for (QString* g : {&callerTag, &callerParam, &openMode, &presetText, &currentBillNo,
                           &currentCustomerCode, &dialogResult})
            g->clear();
        AccountsTest::TearDown();
    }

    // A sale (or an exchange) of today of qty x price of the goods item, received as given.
    static void postSale(const QString& billNo, const QString& goods, double price, double qty,
                         double received, bool exchange = false) {
        const SalesBill b = saleOf(billNo, goods, price, qty, received, "qk", today());
        if (exchange)
            PostExchange(b);
        else
            PostSale(b);
    }
    // A customer return of today of qty x price of goods A, nothing refunded.
    static void postReturn(const QString& billNo, double qty, double price) {
        ExecSql(
            "insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) values "
            "(?,?,?,?,?,'admin')",
            {billNo, seed::kGoodsA, price, qty, price * qty});
        CustomerReturn r;
        r.billNo = billNo;
        r.khSn = seed::kCustomer;
        r.khName = seed::kCustomerName;
        r.ckSn = seed::kWarehouse;
        r.ckName = seed::kWarehouseName;
        r.date = today();
        r.userSn = seed::kHandler;
        r.userName = seed::kSalesHandlerName;
        r.account = seed::kAccount;
        PostCustomerReturn(r);
    }
    // A collection spread over the open bills, or against the one bill named.
    static void collect(double amount, int serial, const QString& billNo = {}) {
        CollectionInput in;
        in.partnerSn = seed::kCustomer;
        in.billNo = billNo;
        in.amount = amount;
        in.number = number("KF", serial);
        in.date = today();
        in.userSn = seed::kHandler;
        in.userName = seed::kSalesHandlerName;
        in.method = QStringLiteral("现金");
        in.account = seed::kAccount;
        in.choice = QStringLiteral("qk");
        PostCollection(CustomerSide(), in);
    }
    // S1 70 (20 received), S2 22 (paid), return R1 of 7, then 100 collected: S1 takes 50,
    // 50 stay a credit.
    void postDocuments() {
        postSale(s1, seed::kGoodsA, 7, 10, 20);
        postSale(s2, seed::kGoodsB, 11, 2, 22);
        postReturn(r1, 1, 7);
        collect(100, 1);
    }

    TF_WlzwKh* open() {
        if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
        if (F_WlzwKh->isVisible()) F_WlzwKh->hide();
        F_WlzwKh->show();
        return F_WlzwKh;
    }
    static QStringList listed(const TF_WlzwKh* w, const char* field = "djh") {
        QStringList out;
        for (int row : w->grid->visibleRows())
            out << w->grid->value(row, QLatin1String(field)).toString();
        return out;
    }
    static void select(TF_WlzwKh* w, const QString& djh) {
        ASSERT_TRUE(w->grid->locate(QStringLiteral("djh"), djh)) << djh.toStdString();
        w->setDjDetailList();
    }
    static QString footer(const TF_WlzwKh* w, const char* field) {
        return w->grid->footerValue(w->grid->columnOf(QLatin1String(field))).toString();
    }

    QString s1, s2, r1;
};

TEST_F(WlzwKhWindowTest, TabOneListsInItsOrderWithFootersDetailsFiltersAndSorting) {
    postDocuments();
    const QString kf = number("KF", 1);
    TF_WlzwKh* w = open();
    EXPECT_EQ(w->windowTitle(), "往来账务(客户)");
    EXPECT_EQ(w->tdate1->date(),
              QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // One date: sales, returns, collections, each kind with the higher number first.
    EXPECT_EQ(listed(w), (QStringList{s2, s1, r1, kf}));
    EXPECT_EQ(listed(w, "wfje"), (QStringList{"0", "0", "-7", "-50"}));
    EXPECT_EQ(w->grid->footerText(0), "单据合计：");
    EXPECT_EQ(w->grid->footerText(1), "4");
    EXPECT_DOUBLE_EQ(footer(w, "yfje").toDouble(), 70 + 22 - 7);
    EXPECT_DOUBLE_EQ(footer(w, "sfje").toDouble(), 70 + 22 + 50);
    EXPECT_DOUBLE_EQ(footer(w, "wfje").toDouble(), -57);
    EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              "-57");

    // The sale's goods and the money received when it was made.
    select(w, s1);
    EXPECT_EQ(w->khmsg->text(), s1 + " 甲客户  出货仓库：主仓库");
    EXPECT_EQ(w->goodsGrid->rowCount(), 1);
    auto* details = child<QTabWidget>(w, "cxPage2");
    EXPECT_TRUE(details->isTabVisible(1));
    // The money at the sale, and the part of the spread collection it received.
    EXPECT_EQ(test::ShownColumn(w->moneyGrid, "djh"), (QStringList{kf, s1}));
    EXPECT_EQ(test::ShownColumn(w->moneyGrid, "fktype"), (QStringList{"现金", "销售开单收款"}));
    EXPECT_EQ(w->moneyGrid->value(1, "sfje").toDouble(), 20);
    EXPECT_EQ(w->moneyGrid->value(0, "sfje").toDouble(), 50);
    // A return's goods show positive; a paid sale without collections has no money page.
    select(w, r1);
    EXPECT_EQ(w->goodsGrid->value(0, "sl").toDouble(), 1);
    EXPECT_EQ(w->khmsg->text(), r1 + " 甲客户  入货仓库：主仓库");
    select(w, kf);
    EXPECT_EQ(w->goodsGrid->rowCount(), 0);
    EXPECT_FALSE(details->isTabVisible(1));

    // The list's menu: its actions and the same filters under "单据过滤(&Z)".
    QStringList texts;
    for (QAction* a : w->barPopupMenu1->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"我方收款(&V)", "整单退货(&W)", "删除单据(&X)", "查看单据(&Y)",
                                  "单据过滤(&Z)", "导出为Excel(&E)"}));
    QMenu* sub = w->barPopupMenu1->actions()[4]->menu();
    ASSERT_NE(sub, nullptr);
    sub->actions()[4]->trigger();  // "欠款单(&Y)"
    EXPECT_EQ(listed(w), (QStringList{r1, kf}));
    sub->actions()[2]->trigger();  // "退货单(&W)"
    EXPECT_EQ(listed(w), QStringList{r1});
    EXPECT_EQ(w->grid->footerText(1), "1");
    sub->actions()[0]->trigger();
    EXPECT_EQ(listed(w).size(), 4);

    // By kind: the two sales stand together; by date again: the list's own order.
    w->rSortType->click();
    const QStringList kinds = listed(w, "fktype");
    EXPECT_EQ(kinds.mid(0, 2), (QStringList{"商品销售付款", "商品销售付款"}));
    w->rSortDate->click();
    EXPECT_EQ(listed(w), (QStringList{s2, s1, r1, kf}));

    // A range without documents, and every list kept by the next query.
    w->tdate1->setDate(QDate(2010, 1, 1));
    w->tdate2->setDate(QDate(2010, 1, 2));
    click(w, "btnSearch1");
    EXPECT_EQ(w->grid->rowCount(), 0);
    EXPECT_EQ(w->goodsGrid->rowCount(), 0);
}

TEST_F(WlzwKhWindowTest, TheCustomerPickerFiltersChoosesAndHides) {
    postDocuments();
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_forbid) values "
        "('100003','乙农户','YNH',0,0)");
    TF_WlzwKh* w = open();
    EXPECT_FALSE(w->RzPanel_Kh->isVisible());
    keyClicks(w->tKhName1, QStringLiteral("ynh"));  // the short code, any case
    ASSERT_TRUE(w->RzPanel_Kh->isVisible());
    ASSERT_EQ(w->khGrid->visibleRows().size(), 1);
    EXPECT_EQ(w->khGrid->value(w->khGrid->visibleRows()[0], "kh_name").toString(), "乙农户");
    // Esc hides only the picker.
    keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Kh->isVisible());
    EXPECT_TRUE(w->isVisible());

    w->tKhName1->clear();
    keyClicks(w->tKhName1, QStringLiteral("甲"));
    ASSERT_TRUE(w->RzPanel_Kh->isVisible());
    keyClick(w, Qt::Key_F5);
    EXPECT_FALSE(w->RzPanel_Kh->isVisible());
    EXPECT_EQ(w->tKhName1->text(), seed::kCustomerName);
    EXPECT_EQ(w->grid->rowCount(), 4);
    // The list is the chosen customer's; the choice stays the window's own.
    for (int r : w->grid->visibleRows())
        EXPECT_EQ(w->grid->value(r, "kh_sn").toString(), seed::kCustomer);
    EXPECT_NE(currentCustomerCode, seed::kCustomer);

    // The small button shows the picker as it was; "查询全部客户" means every customer.
    click(w, "btnKh1");
    EXPECT_TRUE(w->RzPanel_Kh->isVisible());
    w->chkKhAll->click();
    EXPECT_FALSE(w->RzPanel_Kh->isVisible());
    EXPECT_EQ(w->tKhName1->text(), "全部客户");
    click(w, "btnSearch1");
    EXPECT_EQ(w->grid->rowCount(), 4);
    w->tKhName1->setText(QStringLiteral("乙"));
    click(w, "btnSearch1");
    EXPECT_EQ(w->grid->rowCount(), 0);
    // Marks that never reach the box.
    w->tKhName1->clear();
    keyClicks(w->tKhName1, QStringLiteral("a'%(b"));
    EXPECT_EQ(w->tKhName1->text(), "ab");
}

TEST_F(WlzwKhWindowTest, CollectionForOneBillWritesOffTheDifferenceChosenInTheDialog) {
    postDocuments();
    postSale(number("XS", 3), seed::kGoodsA, 7, 10, 20);  // 50 open
    const QString s3 = number("XS", 3);
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_WlzwKh* w = open();
    select(w, s3);

    QStringList shown;
    QString captions;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d == F_Wlzwkh_Skfs) {
            EXPECT_EQ(F_Wlzwkh_Skfs->rDj->text(), "为单据" + s3 + "收款");
            EXPECT_TRUE(F_Wlzwkh_Skfs->rDj->isChecked());
            click(d, "btnOK");
        } else if (d == F_WlzwKh_SK) {
            EXPECT_EQ(F_WlzwKh_SK->qkje->text(), "￥50.00");
            // Preset with the exact amount owed.
            EXPECT_DOUBLE_EQ(F_WlzwKh_SK->tfkje->value(), 50);
            EXPECT_EQ(F_WlzwKh_SK->ldjh->text(), number("KF", 2));
            F_WlzwKh_SK->tfkje->setValue(30);
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            click(d, "btnOK");
            EXPECT_EQ(prompts.texts(),
                      QStringList{"单据保存后不能修改，是否确认保存？\n\n管理员可以在往来账目中删"
                                  "除错误的单据！"});
        } else if (d == F_WlzwKh_Sk_Chae) {
            captions = F_WlzwKh_Sk_Chae->rYfk->text() + "|" + F_WlzwKh_Sk_Chae->rYh->text() + "|" +
                       F_WlzwKh_Sk_Chae->rQk->text();
            EXPECT_TRUE(F_WlzwKh_Sk_Chae->rQk->isChecked());
            F_WlzwKh_Sk_Chae->rYh->click();
            EXPECT_FALSE(F_WlzwKh_Sk_Chae->tdate->isEnabled());
            click(d, "btnOK");
        }
        return d->result();
    });
    click(w, "btn_FuKuan");
    SetModalHandler(nullptr);
    EXPECT_EQ(shown, (QStringList{"F_Wlzwkh_Skfs", "F_WlzwKh_SK", "F_WlzwKh_Sk_Chae"}));
    EXPECT_EQ(captions, "从客户预付款中扣除20元|该单据对用客欠款20元进行核销|该单据客户欠款20元");
    // The bill closed: 30 received, 20 written off; the balance lower by the 50 owed.
    EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje from jxc_lsxsd where gl_djh=?", {s3}),
              (QStringList{"50", "50", "20"}));
    EXPECT_EQ(rowOf("select kf_je,kf_fkje,gl_djh from jxc_khfk where kf_sn=?", {number("KF", 2)}),
              (QStringList{"30", "0", s3}));
    EXPECT_EQ(GetFirstValue("select fk_je from jxc_fkmx where fk_sn=?", {number("KF", 2)}), "30");
    EXPECT_BOOKS_BALANCED(before);
    // The list was read again: the bill is no longer open.
    ASSERT_TRUE(w->grid->locate("djh", s3));
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "wfje").toDouble(), 0);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "yhje").toDouble(), 20);
}

TEST_F(WlzwKhWindowTest, SpreadCollectionCancelledInTheDialogWritesNothing) {
    postSale(s1, seed::kGoodsA, 7, 10, 20);
    TF_WlzwKh* w = open();
    select(w, s1);
    const auto before = test::dumpDatabase();
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d == F_Wlzwkh_Skfs) {
            F_Wlzwkh_Skfs->rZd->click();
            click(d, "btnOK");
        } else if (d == F_WlzwKh_SK) {
            EXPECT_TRUE(currentBillNo.isEmpty());
            F_WlzwKh_SK->tfkje->setValue(10);
            click(d, "btnOK");
            EXPECT_TRUE(d->isVisible()) << "the collection window stays open";
            click(d, "btnCancel");
        } else if (d == F_Wlzwkh_Sk_Chae2) {
            // A customer with no return and no collection may write the rest off.
            EXPECT_TRUE(F_Wlzwkh_Sk_Chae2->rYh->isEnabled());
            click(d, "btnCancel");
        }
        return d->result();
    });
    click(w, "btn_FuKuan");
    SetModalHandler(nullptr);
    EXPECT_EQ(shown, (QStringList{"F_Wlzwkh_Skfs", "F_WlzwKh_SK", "F_Wlzwkh_Sk_Chae2"}));
    EXPECT_EQ(test::dumpDatabase(), before);
}

TEST_F(WlzwKhWindowTest, DeletionAsksForAReasonAndLogsIt) {
    postDocuments();
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_WlzwKh* w = open();

    // A sale a collection paid is refused before the dialog.
    select(w, s1);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        SetModalHandler([](QDialog*) -> int {
            ADD_FAILURE() << "no dialog";
            return QDialog::Rejected;
        });
        click(w, "btn_Dele");
        EXPECT_EQ(prompts.texts(), QStringList{"不允许删除！该单据已经包含收款单据！"});
    }

    select(w, r1);
    int shows = 0;
    SetModalHandler([&](QDialog* d) {
        ++shows;
        d->show();
        EXPECT_EQ(d, F_Wlzwkh_Dele);
        EXPECT_EQ(F_Wlzwkh_Dele->lTitle->text(), "即将删除销售退货单：");
        EXPECT_EQ(F_Wlzwkh_Dele->ldjh->text(), r1);
        EXPECT_EQ(F_Wlzwkh_Dele->lghs->text(), seed::kCustomerName);
        EXPECT_TRUE(F_Wlzwkh_Dele->tnote->toPlainText().isEmpty());
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            F_Wlzwkh_Dele->tnote->setPlainText(QStringLiteral("   "));
            click(d, "btnOK");
            EXPECT_EQ(prompts.texts(), QStringList{"删除原因不能为空！"});
        }
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        EXPECT_EQ(GetFirstValue("select count(*) from jxc_xsthd where gl_djh=?", {r1}), "1");
        F_Wlzwkh_Dele->tnote->setPlainText(QStringLiteral(" 录错了 "));
        click(d, "btnOK");
        return d->result();
    });
    click(w, "btn_Dele");
    SetModalHandler(nullptr);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_xsthd where gl_djh=?", {r1}), "0");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_xsthsp where gl_djh=?", {r1}), "0");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "删除销售退货单" + r1 + ",删除原因为：录错了");
    EXPECT_BOOKS_BALANCED(before);
    EXPECT_EQ(listed(w), (QStringList{s2, s1, number("KF", 1)}));

    // The reason box is empty again at the next opening; Esc deletes nothing.
    select(w, s2);
    SetModalHandler([&](QDialog* d) {
        d->show();
        EXPECT_TRUE(F_Wlzwkh_Dele->tnote->toPlainText().isEmpty());
        EXPECT_EQ(F_Wlzwkh_Dele->lTitle->text(), "即将删除零售销售单：");
        click(d, "btnCancel");
        return d->result();
    });
    click(w, "btn_Dele");
    SetModalHandler(nullptr);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_lsxsd where gl_djh=?", {s2}), "1");
}

// A collection that paid its sale exactly has no row in the list: it is found in the
// sale's money pane and deleted from there with a reason, the sale kept in front with the
// pane's button and menu, and the sale is then deleted in turn. The money taken at the sale
// is no collection of its own.
TEST_F(WlzwKhWindowTest, ACollectionIsDeletedFromItsBillsMoneyPaneThenTheBill) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    const QMap<QString, QStringList> figures = test::BooksFigures();
    postSale(s1, seed::kGoodsA, 10, 10, 0);
    postSale(s2, seed::kGoodsB, 11, 2, 22);
    collect(100, 1, s1);
    const QString kf = number("KF", 1);
    TF_WlzwKh* w = open();
    EXPECT_EQ(listed(w), (QStringList{s2, s1}));
    auto* details = child<QTabWidget>(w, "cxPage2");

    // The sale's own money: refused with a word, no dialog.
    select(w, s2);
    EXPECT_TRUE(w->btn_DeleFk->isVisible());
    SetModalHandler([](QDialog*) -> int {
        ADD_FAILURE() << "no dialog";
        return QDialog::Rejected;
    });
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btn_DeleFk");
        EXPECT_EQ(prompts.texts(), QStringList{"开单时的收款随单据一起删除，不能单独删除！"});
    }
    SetModalHandler(nullptr);

    select(w, s1);
    ASSERT_TRUE(details->isTabVisible(1));
    EXPECT_EQ(details->currentWidget(), w->moneyGrid);
    EXPECT_TRUE(w->btn_DeleFk->isVisible());
    EXPECT_EQ(w->moneyGrid->value(w->moneyGrid->currentRow(), "djh").toString(), kf);
    // The pane's menu holds the same action.
    auto* menu = child<QMenu>(w, "btn_DeleFkMenu");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "删除收款单(&X)");
    int shows = 0;
    SetModalHandler([&](QDialog* d) {
        ++shows;
        d->show();
        EXPECT_EQ(F_Wlzwkh_Dele->lTitle->text(), "即将删除销售收款单：");
        EXPECT_EQ(F_Wlzwkh_Dele->ldjh->text(), kf);
        EXPECT_EQ(F_Wlzwkh_Dele->lsfje->text(), "100");
        F_Wlzwkh_Dele->tnote->setPlainText(QStringLiteral("收错单据"));
        click(d, "btnOK");
        return d->result();
    });
    menu->actions()[0]->trigger();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_khfk"), "0");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "删除收款单" + kf + ",删除原因为：收错单据");
    EXPECT_BOOKS_BALANCED(before);
    // The sale stays in front, owing again, its pane without the collection.
    ASSERT_GE(w->grid->currentRow(), 0);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "djh").toString(), s1);
    EXPECT_EQ(w->grid->value(w->grid->currentRow(), "wfje").toDouble(), 100);
    // Only the sale's own money (none) is left in the pane.
    QStringList pane;
    for (int r = 0; r < w->moneyGrid->rowCount(); ++r)
        pane << w->moneyGrid->value(r, "djh").toString() + "|" +
                    QString::number(w->moneyGrid->value(r, "sfje").toDouble());
    EXPECT_EQ(pane, QStringList{s1 + "|0"});

    // Then the sale, and the other one: the books are as they were.
    SetModalHandler([&](QDialog* d) {
        d->show();
        F_Wlzwkh_Dele->tnote->setPlainText(QStringLiteral("收错单据"));
        click(d, "btnOK");
        return d->result();
    });
    click(w, "btn_Dele");
    select(w, s2);
    click(w, "btn_Dele");
    SetModalHandler(nullptr);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(test::BooksFigures(), figures);
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(WlzwKhWindowTest, WholeBillReturnLandsInTheReturnWindow) {
    postDocuments();
    TF_WlzwKh* w = open();
    // Only sales can be returned whole.
    select(w, r1);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btn_Zdth");
        EXPECT_EQ(prompts.texts(),
                  QStringList{"单据" + r1 + "不能退货，只有“XS”开头的单据才能退货！"});
    }

    select(w, s2);
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        return int(QDialog::Rejected);
    });
    click(w, "btn_Zdth");
    SetModalHandler(nullptr);
    EXPECT_EQ(shown, QStringList{"F_Xsth"});
    EXPECT_EQ(currentCustomerCode, seed::kCustomer);
    const QString m = number("XT", 2);
    EXPECT_EQ(rowOf("select g_sn,th_dj,th_sl,th_zje from jxc_xsthsp where gl_djh=?", {m}),
              (QStringList{seed::kGoodsB, "11", "2", "22"}));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WlzwKhWindowTest, WholeBillReturnFromTheReturnWindowClosesTheAccountWindow) {
    postDocuments();
    TF_Xsth* ret = EnsureXsth();
    ret->show();
    const QString m = ret->billNo();
    // The return window's "客户往来帐务(&W)" opens the account window on its customer.
    QAction* entry = ret->findChild<QAction*>("popKhWlzw");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    child<QLineEdit>(ret, "tkh")->setText(QStringLiteral(" 甲客户 "));
    QStringList seen;
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName() + "/" + callerTag + "/" + callerParam + "/" + openMode;
        if (d != F_WlzwKh) return int(QDialog::Rejected);
        d->show();
        EXPECT_EQ(F_WlzwKh->tKhName1->text(), seed::kCustomerName);
        select(F_WlzwKh, s2);
        click(d, "btn_Zdth");
        EXPECT_FALSE(d->isVisible()) << "the account window closed itself";
        return d->result();
    });
    entry->trigger();
    SetModalHandler(nullptr);
    EXPECT_EQ(seen, QStringList{"F_WlzwKh/spxs1/甲客户/xsth"});
    EXPECT_TRUE(callerTag.isEmpty() && callerParam.isEmpty() && openMode.isEmpty());
    // The return on screen holds the sale's lines.
    EXPECT_EQ(ret->billNo(), m);
    EXPECT_EQ(rowOf("select g_sn,th_sl from jxc_xsthsp where gl_djh=?", {m}),
              (QStringList{seed::kGoodsB, "2"}));
}

TEST_F(WlzwKhWindowTest, ViewingPrintsTheBillTheReturnOrTheVoucher) {
    postDocuments();
    const QString ex = number("XS", 3);
    postSale(ex, seed::kGoodsA, 7, 1, 7, true);
    TF_WlzwKh* w = open();
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        previews << d->objectName() + ":" + d->windowTitle();
        return int(QDialog::Rejected);
    });
    for (const QString& n : {s1, ex, r1}) {
        select(w, n);
        click(w, "btn_ChaKan");
    }
    // A double click views too.
    ASSERT_TRUE(w->grid->locate("djh", number("KF", 1)));
    emit w->grid->rowActivated(w->grid->currentRow());
    SetModalHandler(nullptr);
    ASSERT_EQ(previews.size(), 4);
    EXPECT_EQ(previews.mid(0, 3),
              (QStringList{"reportPreview:商品销售单", "reportPreview:销售换货单",
                           "reportPreview:顾客退货单"}));
    EXPECT_TRUE(previews[3].startsWith("reportPreview:"));

    // The voucher of the collection shows its money (100), not the 50 left over.
    const Report voucher = w->collectionVoucher(w->grid->currentRow());
    EXPECT_EQ(voucher.variable("djh"), number("KF", 1));
    EXPECT_EQ(voucher.variable("khName"), seed::kCustomerName);
    EXPECT_EQ(voucher.variable("fkfs"), "现金");
    QString cells;
    for (const char* c : {"qian", "bai", "shi", "yuan", "jiao", "fen"})
        cells += voucher.variable(c);
    EXPECT_EQ(cells, "￥10000");
    EXPECT_EQ(voucher.variable("sf"), AmountToCapitals(QStringLiteral("100")));
}

// "查看单据" prints what reaches the customer as the shop keeps its data: the sale with
// its blank "单据说明" under the company and the receiver's signature on its last line, the
// collection voucher with the customer paying the company under "付款人"/"收款人" and the
// day of printing; a cleared phone and short name print nothing, not the placeholders.
TEST_F(WlzwKhWindowTest, ViewedSaleAndVoucherPrintTheirFormsWithTheStoredCompanyTexts) {
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const test::KeepCompanyTexts kept;
    ExecSql("update jxc_company set c_name=?, c_tele='', c_jc='', c_address=?",
            {QStringLiteral("绿野农资店"), QStringLiteral("合肥市长江路1号")});
    LoadSystemSettings();
    postDocuments();
    TF_WlzwKh* w = open();
    const auto view = [&](const QString& n) {
        return test::PreviewTexts([&] {
                   select(w, n);
                   click(w, "btn_ChaKan");
               })
            .value(0);
    };
    const auto lineWith = [](const QString& text, const QString& what) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(what)) return line.simplified();
        return QString();
    };

    const QString sale = view(s1);
    EXPECT_TRUE(sale.contains("单据说明:")) << sale.toStdString();
    EXPECT_TRUE(sale.contains("绿野农资店"));
    // The receiver signs on the last line, beside the operator, after the note and the
    // amounts (only the page footer follows).
    const QStringList lines = sale.split(QLatin1Char('\n'));
    const auto at = [&lines](const char* what) {
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            if (lines[i].contains(QString::fromUtf8(what))) return i;
        return qsizetype(-1);
    };
    EXPECT_TRUE(lines.value(at("收货人:")).contains("操作员:")) << sale.toStdString();
    EXPECT_GT(at("收货人:"), at("实付金额:"));
    EXPECT_GT(at("收货人:"), at("备注:"));
    EXPECT_EQ(at("收货人:"), at("打印时间:"));

    const QString voucher = view(number("KF", 1));
    EXPECT_TRUE(lineWith(voucher, "付款人").contains("收款人")) << voucher.toStdString();
    // Payer the customer, payee the company.
    const QString names = lineWith(voucher, "全称");
    EXPECT_LT(names.indexOf(seed::kCustomerName), names.indexOf("绿野农资店"))
        << names.toStdString();
    EXPECT_GE(names.indexOf(seed::kCustomerName), 0);
    EXPECT_TRUE(voucher.contains("开票日期:" + today()) || voucher.contains("开票日期: " + today()))
        << voucher.toStdString();
    EXPECT_TRUE(lineWith(voucher, "收款单").startsWith("收款单")) << voucher.toStdString();

    for (const QString& text : {sale, voucher}) {
        EXPECT_FALSE(text.contains("0000-0000000"));
        EXPECT_FALSE(text.contains("Tarvex"));
    }
    EXPECT_TRUE(test::BooksBalanced());
}

}  // namespace

TEST_F(WlzwKhWindowTest, OpenedAgainStartsOnTabOneWithTheChosenCustomerAndItsDetails) {
    postDocuments();
    const auto openFor = [this](const QString& tag, const QString& customer) {
        callerTag = tag;
        callerParam = customer;
        TF_WlzwKh* w = open();
        callerTag.clear();
        callerParam.clear();
        return w;
    };
    TF_WlzwKh* w = openFor(QStringLiteral("spxs1"), seed::kCustomerName);
    auto* details = child<QTabWidget>(w, "cxPage2");
    // Closed on another tab with another detail page in front.
    w->cxPage->setCurrentWidget(w->cxTab3);
    details->setCurrentIndex(1);
    w->hide();

    // Opened again from a bill window or the account summary on the customer.
    w = openFor(QStringLiteral("spxs1"), seed::kCustomerName);
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    EXPECT_EQ(w->tKhName1->text(), seed::kCustomerName);
    const QStringList names = listed(w, "kh_name");
    ASSERT_FALSE(names.isEmpty());
    for (const QString& n : names) EXPECT_EQ(n, seed::kCustomerName);
    // The details are those of the first bill listed.
    EXPECT_TRUE(w->khmsg->text().startsWith(listed(w).first())) << w->khmsg->text().toStdString();

    // And from the collection menu: tab 5 on the customer, then tab 1 again from the bill
    // window.
    w->hide();
    w = openFor(QStringLiteral("spxs5"), seed::kCustomerName);
    EXPECT_EQ(w->cxPage->currentWidget(), w->cxTab5);
    w->hide();
    w = openFor(QStringLiteral("spxs1"), seed::kCustomerName);
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    w->hide();
}

TEST_F(WlzwKhWindowTest, OnlyTheFirstTabsPickerOffersAllOrCurrentCustomers) {
    TF_WlzwKh* w = open();
    struct Case {
        QWidget* tab;
        bool boxes;
    };
    for (const Case& c : {Case{w->cxPage->widget(0), true}, Case{w->cxTab2, false},
                          Case{w->cxTab3, false}, Case{w->cxPage->widget(0), true}}) {
        SCOPED_TRACE(c.tab->objectName().toStdString());
        w->cxPage->setCurrentWidget(c.tab);
        w->showKhPicker(false);
        EXPECT_TRUE(w->RzPanel_Kh->isVisible());
        EXPECT_EQ(w->chkKhAll->isVisible(), c.boxes);
        EXPECT_EQ(w->chkKhCurr->isVisible(), c.boxes);
        w->RzPanel_Kh->hide();
    }
    w->hide();
}
