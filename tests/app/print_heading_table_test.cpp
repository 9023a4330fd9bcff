// Every list print is headed with the period of the query that filled the list: each window
// queries March, then its boxes are moved to April without a query, then a query over May
// fails (a table it reads is out of reach), and the print still names March alone.

#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

#include "books.h"
#include "cwbb.h"
#include "dberror.h"
#include "fixture.h"
#include "gdzc.h"
#include "globals.h"
#include "helpers.h"
#include "jbgl.h"
#include "kccb.h"
#include "kcdb.h"
#include "kcpd.h"
#include "modal.h"
#include "pdf_text.h"
#include "program_look.h"
#include "prompts.h"
#include "relations_clock_logic.h"
#include "seeds.h"
#include "sjtxgl_main.h"
#include "stock_query_page.h"
#include "xjyh.h"
#include "yyfx.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The periods: queried, then in the boxes unqueried, then queried and failed. Each is one day,
// so that every date box of a window can be given it.
const QString kDays[3] = {QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01"),
                          QStringLiteral("2024-05-01")};

class PrintHeadingTableTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curAdminName = QStringLiteral("admin");
        SetRelationsToday(QDate::currentDate());
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        SetRelationsToday({});
        AccountSetTest::TearDown();
    }
    template <class W>
    static void closed(W*& w) {
        delete w;
        w = nullptr;
    }
    // Every date box of the window on the day.
    static void allDates(QWidget* w, int period) {
        for (QDateEdit* d : w->findChildren<QDateEdit*>())
            d->setDate(QDate::fromString(kDays[period], QStringLiteral("yyyy-MM-dd")));
    }
};

TEST_F(PrintHeadingTableTest, APrintNamesThePeriodItsListWasQueriedOver) {
    const ProgramFont font;
    ASSERT_TRUE(PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    struct Case {
        const char* what;
        std::function<QWidget*()> open;  // the window at the list
        std::function<void()> query;     // the list's query, as its button runs it
        std::function<void()> print;
        const char* unreadable;  // a table the list's query reads
        std::function<void()> close;
        // The period into the boxes; none: every date box of the window.
        std::function<void(int period)> setPeriod;
        // How the period reads on paper; none: its day.
        std::function<QString(int period)> printed;
    };
    const Case cases[] = {
        {"财务报表, 经营情况表",
         [] {
             TF_Cwbb* w = opened(F_Cwbb);
             w->tabs->setCurrentIndex(1);
             return w;
         },
         [] { F_Cwbb->buildStatement(); },
         [] { click(F_Cwbb, "btnPrint"); },
         "jxc_tempspxf",
         [] { closed(F_Cwbb); },
         {},
         {}},
        {"固定资产",
         [] { return opened(F_Gdzc); },
         [] { F_Gdzc->query(); },
         [] { click(F_Gdzc, "btnPrint"); },
         "jxc_zcmx",
         [] { closed(F_Gdzc); },
         {},
         {}},
        {"现金银行, 明细",
         [] { return opened(F_Xjyh); },
         [] { F_Xjyh->queryJournal(); },
         [] { click(F_Xjyh, "btnPrintMx"); },
         "jxc_xjyh",
         [] { closed(F_Xjyh); },
         {},
         {}},
        {"交接班, 历次交班记录",
         [] {
             auto* w = opened(F_Jbgl);
             w->pages->setCurrentIndex(1);
             return w;
         },
         [] { click(F_Jbgl, "btnQuery"); },
         [] { click(F_Jbgl, "btnPrintList"); },
         "jxc_jbgl",
         [] { closed(F_Jbgl); },
         {},
         {}},
        {"事件提醒管理, 商品事件提醒",
         [] {
             auto* w = opened(F_Sjtxgl);
             w->tabs()->setCurrentIndex(1);
             return w;
         },
         [] { F_Sjtxgl->searchGoodsReminders(); },
         [] { click(F_Sjtxgl, "btnPrint2"); },
         "jxc_tx",
         [] { closed(F_Sjtxgl); },
         {},
         {}},
        {"营业分析, 每日",
         [] {
             auto* w = opened(F_Yyfx);
             w->tabs()->setCurrentIndex(1);
             return w;
         },
         [] { F_Yyfx->runDayList(); },
         [] { F_Yyfx->printTab(); },
         "jxc_tempyyfx",
         [] { closed(F_Yyfx); },
         {},
         {}},
        {"库存盘点, 历史盘点查询",
         [] {
             auto* w = opened(F_Kcpd);
             w->findChild<QTabWidget*>()->setCurrentIndex(1);
             return w;
         },
         [] { F_Kcpd->queryHistory(); },
         [] {
             for (QPushButton* b : F_Kcpd->findChildren<QPushButton*>(QStringLiteral("btnPrint")))
                 if (b->isVisible()) b->click();
         },
         "jxc_kcpd",
         [] { closed(F_Kcpd); },
         {},
         {}},
        {"库存调拨, 调拨查询",
         [] {
             TF_Kcdb* w = EnsureKcdb();
             w->runActivate();
             w->pages()->setCurrentIndex(1);
             return w;
         },
         [] { F_Kcdb->queryPage()->runQuery(); },
         [] { F_Kcdb->queryPage()->printList(); },
         "jxc_kcdbd",
         [] { closed(F_Kcdb); },
         [](int period) {
             const QDate d = QDate::fromString(kDays[period], QStringLiteral("yyyy-MM-dd"));
             F_Kcdb->queryPage()->setPeriod(d, d);
         },
         {}},
        {"库存成本统计", [] { return opened(F_Kccb); }, [] { F_Kccb->runQuery(); },
         [] { F_Kccb->print(); }, "jxc_kcjs", [] { closed(F_Kccb); },
         [](int period) {
             for (const char* name : {"sYear1", "sYear2"})
                 child<QSpinBox>(F_Kccb, name)->setValue(2024);
             for (const char* name : {"sMonth1", "sMonth2"})
                 child<QSpinBox>(F_Kccb, name)->setValue(3 + period);
         },
         [](int period) {
             return QStringLiteral("2024年%1月").arg(3 + period, 2, 10, QChar('0'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        const auto setPeriod = [&](int period) {
            if (c.setPeriod)
                c.setPeriod(period);
            else
                allDates(w, period);
        };
        const auto printed = [&](int period) {
            return PaperForm(c.printed ? c.printed(period) : kDays[period]);
        };
        // March, queried.
        {
            ScriptedPrompts prompts;
            setPeriod(0);
            c.query();
            EXPECT_TRUE(prompts.calls().isEmpty()) << prompts.texts().join(' ').toStdString();
        }
        // April, in the boxes only.
        setPeriod(1);
        // May, queried and failed: told once, the list and its heading left as they were.
        {
            const QString table = QLatin1String(c.unreadable);
            ExecSql(QStringLiteral("alter table %1 rename to %1_away").arg(table));
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            setPeriod(2);
            bool thrown = false;
            try {
                c.query();
            } catch (const DbError&) {
                thrown = true;
            }
            ExecSql(QStringLiteral("alter table %1_away rename to %1").arg(table));
            EXPECT_EQ(int(prompts.calls().size()) + int(thrown), 1)
                << prompts.texts().join(' ').toStdString();
        }
        int previews = 0;
        const QString paper = PrintedText(c.print, &previews);
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(paper.contains(printed(0))) << paper.toStdString();
        EXPECT_FALSE(paper.contains(printed(1))) << paper.toStdString();
        EXPECT_FALSE(paper.contains(printed(2))) << paper.toStdString();
        c.close();
    }
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
