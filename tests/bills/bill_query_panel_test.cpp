// The query panel's record of what each view was queried with: a query that failed leaves
// the rows shown under the query, heading and print of the query that filled them, and the
// lower grid keeps to that query too.

#include "bill_query_panel.h"

#include <gtest/gtest.h>

#include <QDate>

#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "pdf_text.h"
#include "prompts.h"
#include "query_grids.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using BillQueryPanelTest = AccountSetTest;

TEST_F(BillQueryPanelTest, AFailedQueryLeavesTheHeadingOfTheRowsShown) {
    BillQueryPanel panel(QStringLiteral("关键字："), false);
    DataGrid* upper = NamedQueryGrid("gridUpper", "Q_GoodsHZ");
    upper->addColumn(QStringLiteral("d"), QStringLiteral("日期"), 90);
    DataGrid* lower = NamedQueryGrid("gridLower", "Q_GoodsList");
    lower->addColumn(QStringLiteral("d"), QStringLiteral("日期"), 90);
    bool fail = false;
    QString salesman = QStringLiteral("张三");
    BillQueryView v;
    v.radioName = "rbList";
    v.radioText = "单据表";
    v.upper = upper;
    v.upperQuery = "Q_GoodsHZ";
    v.upperSql = [&fail](const BillQuery& q, Params* p) {
        *p = {q.date1};
        return fail ? QStringLiteral("select d from no_such_table where d=?")
                    : QStringLiteral("select ? as d");
    };
    v.lower = lower;
    v.lowerQuery = "Q_GoodsList";
    v.lowerSql = [](const BillQuery& q, Params* p) {
        *p = {q.date2};
        return QStringLiteral("select ? as d");
    };
    v.listTitle = "测试清单";
    v.listVariables = [&salesman](ReportHeading* h) { h->set(QStringLiteral("aName"), salesman); };
    panel.addView(std::move(v));

    panel.setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    panel.runQuery();
    ASSERT_EQ(panel.listHeading().period(), "2024-05-01至2024-05-31");

    // The next query fails: told once, and the rows keep their query and heading.
    fail = true;
    salesman = QStringLiteral("李四");
    panel.setPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        panel.runQuery();
        EXPECT_EQ(prompts.calls().size(), 1);
    }
    const ReportHeading& h = panel.listHeading();
    EXPECT_EQ(h.period(), "2024-05-01至2024-05-31");
    EXPECT_EQ(h.text(QStringLiteral("aName")), "张三");
    EXPECT_EQ(panel.queriedWith().date1, "2024-05-01");
    ASSERT_EQ(upper->rowCount(), 1);
    EXPECT_EQ(ValueText(upper->value(upper->firstRow(), QStringLiteral("d"))), "2024-05-01");
    panel.fillLower();
    ASSERT_EQ(lower->rowCount(), 1);
    EXPECT_EQ(ValueText(lower->value(lower->firstRow(), QStringLiteral("d"))), "2024-05-31");
    if (PdfTextAvailable()) {
        const QString text = PrintedText([&] { panel.printList(); });
        EXPECT_TRUE(text.contains(PaperForm(QStringLiteral("2024-05-01至2024-05-31"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(PaperForm(QStringLiteral("操作员：张三")))) << text.toStdString();
    }

    // A query that runs records its own.
    fail = false;
    panel.runQuery();
    EXPECT_EQ(panel.listHeading().period(), "2024-06-01至2024-06-30");
    EXPECT_EQ(panel.listHeading().text(QStringLiteral("aName")), "李四");
    EXPECT_EQ(ValueText(lower->value(lower->firstRow(), QStringLiteral("d"))), "2024-06-30");
}

}  // namespace
