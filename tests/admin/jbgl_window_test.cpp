// The shift handover window at the counter: two handovers on one day after counter sales,
// each showing only its own shift, then the history page with both; every text shown whole
// in the program's font.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "bill_lines_logic.h"
#include "cgjh_logic.h"
#include "datagrid.h"
#include "fyjsr_logic.h"
#include "globals.h"
#include "grid_fit.h"
#include "helpers.h"
#include "jbgl.h"
#include "mainform_logic.h"
#include "modal.h"
#include "posting_fixture.h"
#include "posxs_fk_logic.h"
#include "posxs_logic.h"
#include "program_look.h"
#include "prompts.h"
#include "report.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kDay = QStringLiteral("2026-03-10");

class JbglWindowTest : public PostingSeedTest {
protected:
    JbglWindowTest() : PostingSeedTest(seed::kSalesHandlerName, {}) {}
    void SetUp() override {
        PostingSeedTest::SetUp();
        curRoleSn = QStringLiteral("100001");
        Transaction tx;
        ExecSql(
            "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
            "('100001',?,100,5,0)",
            {seed::kGoodsA});
        ExecSql("update jxc_goods set g_kc=100 where g_sn=?", {seed::kGoodsA});
        tx.commit();
        ASSERT_EQ(AddFeeType(false, QStringLiteral("杂项"), QString()).refusal, QString());
        ASSERT_EQ(AddFeeType(true, QStringLiteral("其他"), QString()).refusal, QString());
        baseline_ = BooksBaseline::Take();
        // The next operator to log in claims the handover, as the login window makes it.
        TF_Jbgl::loginDoor = [] { ClaimWaitingHandover(curAdminName); };
    }
    void TearDown() override {
        TF_Jbgl::loginDoor = {};
        TF_Jbgl::clock = [] { return QDateTime::currentDateTime(); };
        PostingSeedTest::TearDown();
    }

    void receipt(double due, double paid) {
        const QString no = QStringLiteral("CJ260310%1").arg(++serial_, 6, 10, QLatin1Char('0'));
        AddBillLine(PurchaseBillKind(), no, seed::kGoodsA, due, 1, 1);
        PurchaseReceipt b;
        b.billNo = no;
        b.ghsSn = seed::kSupplier;
        b.ghsName = seed::kSupplierName;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kDay;
        b.payable = ReceiptPayable(no);
        b.paid = paid;
        b.userSn = seed::kHandler;
        b.userName = seed::kSalesHandlerName;
        b.account = seed::kAccount;
        b.choice = paid < due ? kSettleOwing : QString();
        PostPurchaseReceipt(b);
    }
    static void counterSale(double price) {
        const QString no = DrawCounterBillNo();
        qint64 id = 0;
        ASSERT_EQ(AddCounterLine(no, seed::kGoodsA, 1, 1, &id), QString());
        ASSERT_EQ(SetCounterLinePrice(no, id, price), QString());
        CounterPayment p;
        p.billNo = no;
        p.ckSn = seed::kWarehouse;
        p.userSn = seed::kHandler;
        p.mode = CounterPayMode::Cash;
        p.paid = price;
        p.date = kDay;
        p.time = QStringLiteral("10:00:00");
        PostCounterSale(p);
    }
    static void fee(bool income, double amount) {
        FeeEntry e;
        e.income = income;
        e.date = kDay;
        e.type = income ? QStringLiteral("其他") : QStringLiteral("杂项");
        e.amount = amount;
        e.handlerSn = seed::kHandler;
        e.handlerName = seed::kSalesHandlerName;
        e.account = seed::kAccount;
        e.operatorName = curAdminName;
        ASSERT_EQ(SaveFeeEntry(e), QString());
    }

    // The texts of the labels that do not fit their width.
    static QStringList cutLabels(QWidget* w) {
        QStringList cut;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && !LabelFits(l)) cut << l->text();
        return cut;
    }

    BooksBaseline baseline_;
    int serial_ = 0;
};

void pressF5(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

}  // namespace

TEST_F(JbglWindowTest, TwoHandoversOfOneDayAtTheCounter) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    struct Shift {
        const char* end;
        std::function<void()> business;
        // lStart, lJhyf, lJhsf, lXsys, lXsss, lFysr, lDbjy, lDbsk, lJjje
        QStringList shown;
    };
    const Shift shifts[] = {
        {"15:42:00",
         [this] {
             receipt(4670, 4600);
             counterSale(100);
             counterSale(49);
             fee(true, 30);
         },
         {"2026-03-10 01:01:01", "4670.00", "4600.00", "149.00", "149.00", "30.00", "0.00",
          "-4421.00", "-4421.00"}},
        {"15:55:00",
         [this] {
             receipt(48, 48);
             counterSale(38.7);
             fee(false, 5);
         },
         {"2026-03-10 15:42:00", "48.00", "48.00", "38.70", "38.70", "-5.00", "-4421.00", "-14.30",
          "-4435.30"}},
    };
    TF_Jbgl w;
    for (const Shift& s : shifts) {
        SCOPED_TRACE(s.end);
        s.business();
        const QDateTime end(QDate(2026, 3, 10), QTime::fromString(QLatin1String(s.end)));
        TF_Jbgl::clock = [end] { return end; };
        w.show();
        QApplication::processEvents();
        w.grab();
        QStringList shown;
        for (const char* name :
             {"lStart", "lJhyf", "lJhsf", "lXsys", "lXsss", "lFysr", "lDbjy", "lDbsk", "lJjje"})
            shown << w.figure(name)->text();
        EXPECT_EQ(shown, s.shown);
        EXPECT_EQ(w.figure("lEnd")->text(), end.toString("yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(cutLabels(&w), QStringList());
        pressF5(&w);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(rowsOf("select * from jxc_jbgl order by id", {},
                     {"jb_time", "jb_curruser", "jb_nextuser", "jb_jjzje", "jb_bbskzje"}),
              QStringList({"2026-03-10 15:42:00|admin|admin|-4421|-4421",
                           "2026-03-10 15:55:00|admin|admin|-4435.3|-14.3"}));

    // The history page lists both, whole.
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(16, 0)); };
    w.show();
    w.pages->setCurrentIndex(1);
    QApplication::processEvents();
    w.grab();
    EXPECT_EQ(ShownColumn(w.grid, "jb_time"),
              QStringList({"2026-03-10 15:42:00", "2026-03-10 15:55:00"}));
    EXPECT_EQ(ShownColumn(w.grid, "jb_bbskzje"), QStringList({"-4421.00", "-14.30"}));
    const QTableView* view = w.grid->view();
    EXPECT_EQ(CutColumns(view->horizontalHeader()), QStringList());
    for (int c = 0; c < view->model()->columnCount(); ++c)
        EXPECT_EQ(CutCellTexts(view, c), QStringList()) << c;
    EXPECT_EQ(CutFooterTexts(w.grid), QStringList());
    EXPECT_EQ(cutLabels(&w), QStringList());
    w.reject();
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The typed amounts: the sheet prints them with two decimals, as the page shows them, and
// the next shift starts from what the handover left in the drawer. A handover whose figures
// another copy's handover has made stale is refused with the window open, its figures shown
// afresh and the typed amounts kept.
TEST_F(JbglWindowTest, TheDrawerCarriesWhatWasLeftInIt) {
    counterSale(100);
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); };
    TF_Jbgl w;
    w.show();
    QApplication::processEvents();
    w.grab();
    EXPECT_EQ(w.tsjje->text(), "0");
    EXPECT_EQ(w.txfje->text(), "0");
    for (const char* name : {"lSkd", "lFkd", "lScdj"}) EXPECT_EQ(w.figure(name)->text(), "0.00");
    EXPECT_EQ(cutLabels(&w), QStringList());
    w.tsjje->setText("30");
    w.txfje->setText("5.5");
    const Report sheet = w.sheetReport();
    EXPECT_EQ(sheet.variable("sjje"), "30.00");
    EXPECT_EQ(sheet.variable("xfje"), "5.50");
    EXPECT_EQ(sheet.variable("skdsk"), "0.00");
    EXPECT_TRUE(sheet.html().contains("收款单收款：")) << sheet.html().toStdString();

    // Another copy on the same set hands over first: this one is refused.
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        ASSERT_EQ(AppendHandover(
                      ComputeShift("admin", QDateTime(QDate(2026, 3, 10), QTime(11, 59))), 0, 0),
                  QString());
        ClaimWaitingHandover("admin");
        counterSale(7);
        pressF5(&w);
        EXPECT_EQ(prompts.texts(), QStringList({kShiftChanged}));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.figure("lStart")->text(), "2026-03-10 11:59:00");
        EXPECT_EQ(w.figure("lXsss")->text(), "7.00");
        EXPECT_EQ(w.tsjje->text(), "30");
        EXPECT_EQ(w.figure("lDbjy")->text(), "100.00");
        EXPECT_EQ(count("jxc_jbgl"), 1);
    }
    pressF5(&w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowsOf("select * from jxc_jbgl order by id", {},
                     {"jb_jjzje", "jb_bbskzje", "jb_sjyyk", "jb_xfyyk"}),
              QStringList({"100|100|0|0", "107|7|30|5.5"}));

    // The next shift starts from 107 - 30 + 5.5.
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(13, 0)); };
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.figure("lDbjy")->text(), "82.50");
    EXPECT_EQ(w.figure("lJjje")->text(), "82.50");
    w.reject();
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The typed amounts are money to the cent: 12.345 paid up is stored as 12.35, and the next
// shift starts from what the sheet shows (30 - 12.35), also from an older row that kept
// the third decimal. The sheet (F6) prints only what the handover (F5) would take: an
// amount either refuses is refused by both with the same text, and no sheet is shown.
TEST_F(JbglWindowTest, TypedAmountsAreMoneyToTheCentOnThePageAndTheSheet) {
    counterSale(30);
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); };
    TF_Jbgl w;
    w.show();
    QApplication::processEvents();
    int previews = 0;
    const ModalHandler previous = SetModalHandler([&](QDialog*) {
        ++previews;
        return int(QDialog::Rejected);
    });
    const auto pressF6 = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        QApplication::processEvents();
    };
    struct Typed {
        const char* paid;
        const char* down;
        const char* refusal;
    };
    const Typed refused[] = {
        {"0", "abc", "下放营业款必须为数字！"},
        {"abc", "0", "上交营业款必须为数字！"},
        {"-1", "0", "上交营业款不能为负数！"},
        {"0", "-0.5", "下放营业款不能为负数！"},
    };
    for (const Typed& t : refused) {
        SCOPED_TRACE(t.refusal);
        w.tsjje->setText(QString::fromUtf8(t.paid));
        w.txfje->setText(QString::fromUtf8(t.down));
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        prompts.answer(PromptAnswer::Ok);
        pressF6();
        pressF5(&w);
        EXPECT_EQ(prompts.texts(),
                  QStringList({QString::fromUtf8(t.refusal), QString::fromUtf8(t.refusal)}));
        EXPECT_EQ(previews, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(count("jxc_jbgl"), 0);
    }

    w.tsjje->setText("12.345");
    w.txfje->setText("0.005");
    pressF6();
    EXPECT_EQ(previews, 1);
    const Report sheet = w.sheetReport();
    EXPECT_EQ(sheet.variable("sjje"), "12.35");
    EXPECT_EQ(sheet.variable("xfje"), "0.01");
    SetModalHandler(previous);
    pressF5(&w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowsOf("select * from jxc_jbgl", {}, {"jb_jjzje", "jb_sjyyk", "jb_xfyyk"}),
              QStringList({"30|12.35|0.01"}));

    // The next shift starts from 30 - 12.35 + 0.01, as the sheet's figures give it; so
    // too from a row an older version stored with the typed decimals.
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(13, 0)); };
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.figure("lDbjy")->text(), "17.66");
    w.reject();
    ExecSql("update jxc_jbgl set jb_sjyyk=12.345, jb_xfyyk=0");
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.figure("lDbjy")->text(), "17.65");
    EXPECT_NEAR(ComputeShift("admin", TF_Jbgl::clock()).previousBalance, 17.65, 1e-9);
    w.reject();
    EXPECT_BOOKS_BALANCED(baseline_);
}
