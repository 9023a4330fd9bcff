// What the bill windows and their dialogs show, over both kinds. Amounts: two decimals
// everywhere (labels, boxes, grids and their footers, captions built from amounts, the
// partner's account, the price dialog, the print), while what is stored keeps its four
// decimals: an amount box or a price box left as it was given posts the exact amount.
// The difference dialogs name the situation of their own bill kind.

#include <QAbstractItemView>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "amount_box.h"
#include "bill_window_fixture.h"
#include "books.h"
#include "cgjh_print.h"
#include "cgjh_window_logic.h"
#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "prompts.h"
#include "report.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

class BillDisplayTest : public test::BillWindowFixture {
protected:
    // One line of that price and quantity 1 under the window's number.
    static void addLine(BillWindow* w, double price) {
        if (w->config().linesQuery == QLatin1String("Q_Jhsp"))
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                "values (?,?,?,1,?,'admin')",
                {w->billNo(), test::seed::kGoodsA, price, price});
        else
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
                "values (?,?,?,1,?,1,?,'admin')",
                {w->billNo(), test::seed::kGoodsA, price, price, price});
        w->linesChanged();
    }
};

// The text a grid shows in that cell.
QString Shown(DataGrid* grid, int row, const QString& field) {
    const QAbstractItemModel* m = grid->view()->model();
    return m->index(row, grid->columnOf(field)).data(Qt::DisplayRole).toString();
}

// The caption of the choice of that name in the dialog the call shows.
QString ChoiceCaption(const std::function<void()>& call, const char* choice) {
    QString caption;
    SetModalHandler([&](QDialog* d) {
        caption = child<QRadioButton>(d, choice)->text();
        return int(QDialog::Rejected);
    });
    call();
    SetModalHandler(nullptr);
    return caption;
}

TEST_F(BillDisplayTest, EveryPlaceShowsAnAmountWithTwoDecimals) {
    struct Case {
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {1234.5, "1234.50"}, {6427.5, "6427.50"}, {0.005, "0.01"},
        {12.3456, "12.35"},  {2.675, "2.68"},     {100, "100.00"},
    };
    BillWindow* purchase = test::ShowPurchaseWindow();
    BillWindow* sale = test::ShowSaleWindow();
    for (const Case& c : cases) {
        const QString shown = QString::fromLatin1(c.shown);
        SCOPED_TRACE(c.shown);

        // The bill windows: the amount label, the amount box, the line grid and its sum.
        struct Window {
            BillWindow* w;
            const char *price, *amount;
        };
        for (const Window& k :
             {Window{purchase, "jh_dj", "jh_zje"}, Window{sale, "ls_dj", "ls_zje"}}) {
            BillWindow* w = k.w;
            SCOPED_TRACE(w->objectName().toStdString());
            addLine(w, c.amount);
            EXPECT_EQ(child<QLabel>(w, w->config().amountLabel)->text(), shown);
            auto* box = child<QDoubleSpinBox>(w, w->config().settledEdit);
            EXPECT_EQ(box->text(), "￥" + shown);
            EXPECT_DOUBLE_EQ(box->value(), c.amount) << "the box keeps the amount as stored";
            DataGrid* grid = w->lineGrid();
            EXPECT_EQ(Shown(grid, 0, k.price), shown);
            EXPECT_EQ(Shown(grid, 0, k.amount), shown);
            EXPECT_EQ(grid->footerText(grid->columnOf(k.amount)), shown);
            w->config().deleteLines(w->billNo());
            w->linesChanged();
        }

        // The difference dialogs' captions.
        EXPECT_EQ(ChoiceCaption([&] { AskPurchaseDifference(c.amount); }, "rQk"),
                  "该单据我方欠款" + shown + "元");
        QString date;
        EXPECT_EQ(ChoiceCaption([&] { AskSalesDifference(c.amount, &date); }, "rQk"),
                  "该单据客户欠款" + shown + "元");
        EXPECT_EQ(ChoiceCaption([&] { AskSalesDifference(-c.amount, &date); }, "rYh"),
                  "该单据客户预存" + shown + "元");

        // The supplier's account in the bill window and on his card: owed to him.
        ExecSql("update jxc_ghsxx set ghs_lwje=? where ghs_sn=?",
                {-c.amount, test::seed::kSupplier});
        purchase->openPartnerChooser();
        ASSERT_TRUE(purchase->partnerGrid()->locate("ghs_sn", test::seed::kSupplier));
        purchase->choosePartner();
        EXPECT_EQ(child<QLabel>(purchase, "urlWfje")->text(), shown + " 元");
        if (!F_Cgjh_Ghs) F_Cgjh_Ghs = new TF_Cgjh_Ghs;
        // The card opened as the purchase window opens it: the window's supplier handed over.
        currentSupplierCode = purchase->entry().partnerSn;
        F_Cgjh_Ghs->show();
        EXPECT_EQ(child<QLabel>(F_Cgjh_Ghs, "lblWfje")->text(), shown + " 元");
        F_Cgjh_Ghs->hide();

        // The price dialog: the last purchase price and the price proposed from it.
        purchasePriceMode = QStringLiteral("1");
        ExecSql("update jxc_goods set g_scjj=? where g_sn=?", {c.amount, test::seed::kGoodsA});
        openMode = QStringLiteral("cgjh_add");
        currentGoodsCode = test::seed::kGoodsA;
        TF_Cgjh_Sele* sele = EnsureCgjhSele();
        sele->runActivate();
        EXPECT_EQ(child<QLabel>(sele, "lScjj")->text(), "￥" + shown + "元");
        EXPECT_EQ(sele->priceBox()->text(), shown);
        openMode.clear();

        // The print's amounts.
        PurchasePrintData print;
        print.billNo = purchase->billNo();
        print.due = c.amount;
        print.paid = c.amount;
        const Report report = PurchaseBillReport(print, ReceiptPrintLinesSql());
        EXPECT_EQ(report.variable("yfje"), shown);
        EXPECT_EQ(report.variable("sfje"), shown);
    }
}

TEST_F(BillDisplayTest, AnAmountLeftAsGivenIsPostedExactlyATypedOneAsTyped) {
    const test::BooksBaseline seeded = test::BooksBaseline::Take();
    BillWindow* w = test::ShowPurchaseWindow();
    addLine(w, 12.3456);
    auto* box = child<QDoubleSpinBox>(w, "tsfje");
    ASSERT_EQ(box->text(), "￥12.35");
    // Passing through the box reads it back without changing the amount.
    box->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(box, &tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_DOUBLE_EQ(box->value(), 12.3456);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_DOUBLE_EQ(box->value(), 12.3456);

    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d->objectName() == QLatin1String("F_Cgjh_Save")) {
            child<QRadioButton>(d, "rChk")->setChecked(true);
            click(d, "btnOK");
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    const QString no = w->billNo();
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        ASSERT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(shown, QStringList{"F_Cgjh_Save"}) << "paid in full: no difference to settle";
    EXPECT_EQ(test::rowOf("select j_yfje,j_sfje,j_yhje from jxc_jhd where j_sn=?", {no}),
              (QStringList{"12.3456", "12.3456", "0"}));
    EXPECT_BOOKS_BALANCED(seeded);

    // An amount typed replaces the given one, with what was typed.
    addLine(w, 12.3456);
    box->selectAll();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("12.3"));
    QApplication::sendEvent(box, &typed);
    QApplication::sendEvent(box, &enter);
    EXPECT_DOUBLE_EQ(box->value(), 12.3);
    EXPECT_EQ(box->text(), "￥12.30");
    w->config().deleteLines(w->billNo());
}

TEST_F(BillDisplayTest, AnApprovalAmountBoxKeepsTheAmountItWasGiven) {
    AmountBox box;
    box.setValue(8.325);
    EXPECT_EQ(box.text(), "￥8.33");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    EXPECT_DOUBLE_EQ(box.value(), 8.325);
    box.selectAll();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("8.3"));
    QApplication::sendEvent(&box, &typed);
    QApplication::sendEvent(&box, &enter);
    EXPECT_DOUBLE_EQ(box.value(), 8.3);
}

TEST_F(BillDisplayTest, ALineEditedWithoutTouchingItsPriceKeepsThePrice) {
    BillWindow* w = test::ShowPurchaseWindow();
    addLine(w, 12.3456);
    const qint64 id =
        GetFirstValue("select id from jxc_jhsp where j_sn=?", {w->billNo()}).toLongLong();
    struct Case {
        const char* price;   // typed into the price box; null leaves it
        const char* stored;  // price, quantity and amount of the line
    };
    for (const Case& c : {Case{nullptr, "12.3456|2.0|24.6912"}, Case{"12.35", "12.35|2.0|24.7"}}) {
        SCOPED_TRACE(c.price ? c.price : "untouched");
        currentBillNo = QString::number(id);
        TF_Cgjh_Modi2* modi = EnsureCgjhModi2();
        modi->runActivate();
        EXPECT_EQ(modi->priceBox()->text(), "12.35");
        if (c.price) {
            // Typed over the price shown, even when it reads the same.
            modi->priceBox()->selectAll();
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c.price));
            QApplication::sendEvent(modi->priceBox(), &typed);
        }
        modi->quantityBox()->setText("2");
        modi->confirm();
        currentBillNo.clear();
        EXPECT_EQ(
            GetFirstValue("select jh_dj||'|'||jh_sl||'|'||jh_zje from jxc_jhsp where id=?", {id}),
            QString::fromLatin1(c.stored));
        ExecSql("update jxc_jhsp set jh_dj=12.3456,jh_sl=1,jh_zje=12.3456 where id=?", {id});
    }
    w->config().deleteLines(w->billNo());
}

TEST_F(BillDisplayTest, DifferenceDialogsNameTheSituationOfTheirBill) {
    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* situation;
    };
    QString date;
    const Case cases[] = {
        {"purchase", [] { AskPurchaseDifference(30); }, "采购进货的实付金额小于应付金额，"},
        {"sale, less received", [&] { AskSalesDifference(30, &date); },
         "销售单据的实收金额小于应收金额，"},
        {"sale, more received", [&] { AskSalesDifference(-15.5, &date); },
         "销售单据的实收金额大于应收金额，"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        SetModalHandler([&](QDialog* d) {
            shown = child<QLabel>(d, "lblSituation")->text();
            return int(QDialog::Rejected);
        });
        c.ask();
        SetModalHandler(nullptr);
        EXPECT_EQ(shown, QString::fromUtf8(c.situation));
    }
}

}  // namespace
