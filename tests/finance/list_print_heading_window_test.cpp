// The finance windows' list prints are headed with the query that listed their rows: the
// boxes changed after the query (other dates, another handler) neither head the paper nor
// change its rows until the next query.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <functional>

#include "books.h"
#include "datagrid.h"
#include "fixture.h"
#include "fyjsr.h"
#include "fyjsr_logic.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "program_look.h"
#include "seeds.h"
#include "xjyh.h"
#include "xjyh_logic.h"

using namespace jxc;
using jxc::test::click;

namespace {

class ListPrintHeadingTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        curAdminName = QStringLiteral("admin");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Xjyh;
        delete F_Fyjsr;
        F_Xjyh = nullptr;
        F_Fyjsr = nullptr;
        AccountSetTest::TearDown();
    }
    static void deposit(const char* date, double amount, const QString& handler) {
        CashMovement m;
        m.date = QLatin1String(date);
        m.account = QStringLiteral("现金");
        m.amount = amount;
        m.handlerName = handler;
        m.operatorName = curAdminName;
        ASSERT_EQ(PostDeposit(m), "");
    }
    static void rent(const char* date, double amount) {
        FeeEntry e;
        e.date = QLatin1String(date);
        e.type = QStringLiteral("房租");
        e.amount = amount;
        e.handlerSn = test::seed::kHandler;
        e.handlerName = test::seed::kSalesHandlerName;
        e.account = test::seed::kAccount;
        e.operatorName = curAdminName;
        ASSERT_EQ(SaveFeeEntry(e), "");
    }
    static void setPeriod(QDateEdit* from, QDateEdit* to, const char* a, const char* b) {
        from->setDate(QDate::fromString(QLatin1String(a), "yyyy-MM-dd"));
        to->setDate(QDate::fromString(QLatin1String(b), "yyyy-MM-dd"));
    }
    static void trigger(QWidget* w, const QString& text) {
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == text) return a->trigger();
        ADD_FAILURE() << "no action " << text.toStdString();
    }
};

// Each case queries March (and one handler), then sets April and every handler in the
// boxes without querying, and prints: the paper names March and lists March's rows only.
TEST_F(ListPrintHeadingTest, PrintsNameTheQueryOfTheirRows) {
    const test::ProgramFont font;
    ASSERT_TRUE(test::PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(AddFeeType(false, "房租", "").storedName, "房租");
    // 现金: March 100 by 张三, 200 by 李四; April 400 by 李四. 房租: March 500, April 700.
    deposit("2024-03-05", 100, test::seed::kPurchaseHandlerName);
    deposit("2024-03-20", 200, test::seed::kSalesHandlerName);
    deposit("2024-04-10", 400, test::seed::kSalesHandlerName);
    rent("2024-03-06", 500);
    rent("2024-04-11", 700);

    struct Case {
        const char* name;
        std::function<void()> query;   // the query, boxes set for March
        std::function<void()> retype;  // the boxes changed afterwards, no query
        std::function<void()> print;
        QStringList onPaper, notOnPaper;
    };
    const Case cases[] = {
        {"现金银行 打印明细",
         [] {
             F_Xjyh = new TF_Xjyh();
             F_Xjyh->show();
             setPeriod(F_Xjyh->tdate1, F_Xjyh->tdate2, "2024-03-01", "2024-03-31");
             F_Xjyh->comUser->setCurrentText(test::seed::kSalesHandlerName);
             click(F_Xjyh, "btnQuery");
         },
         [] {
             setPeriod(F_Xjyh->tdate1, F_Xjyh->tdate2, "2024-04-01", "2024-04-30");
             F_Xjyh->comUser->setCurrentIndex(0);
         },
         [] { click(F_Xjyh, "btnPrintMx"); },
         // 李四's March rows of 现金: the deposit of 200 and the rent of 500 paid from it.
         {"[现金]明细", "统计日期：2024-03-01至2024-03-31", "经办人：李四", "￥200.00", "-￥500.00",
          "合计-￥300.00", "记录数：2"},
         {"2024-04-01", "所有员工", "400.00", "100.00", "700.00"}},
        {"费用及收入 明细表",
         [] {
             F_Fyjsr = new TF_Fyjsr();
             F_Fyjsr->show();
             setPeriod(F_Fyjsr->tdate1, F_Fyjsr->tdate2, "2024-03-01", "2024-03-31");
             F_Fyjsr->querySummary();
         },
         [] { setPeriod(F_Fyjsr->tdate1, F_Fyjsr->tdate2, "2024-04-01", "2024-04-30"); },
         [] { trigger(F_Fyjsr, QStringLiteral("费用及收入明细表(&Z)")); },
         {"费用及收入明细表", "统计日期：2024-03-01至2024-03-31", "500.00"},
         {"2024-04-01", "700.00"}},
        {"费用及收入 统计表",
         [] {},
         [] {},
         [] { trigger(F_Fyjsr, QStringLiteral("费用及收入统计表(&Y)")); },
         {"费用及收入统计表", "统计日期：2024-03-01至2024-03-31", "500.00"},
         {"2024-04-01", "700.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.query();
        c.retype();
        int previews = 0;
        const QString paper = test::PrintedText(c.print, &previews);
        EXPECT_EQ(previews, 1);
        for (const QString& s : c.onPaper)
            EXPECT_TRUE(paper.contains(test::PaperForm(s))) << s.toStdString() << "\n"
                                                            << paper.toStdString();
        for (const QString& s : c.notOnPaper)
            EXPECT_FALSE(paper.contains(test::PaperForm(s))) << s.toStdString() << "\n"
                                                             << paper.toStdString();
    }
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
