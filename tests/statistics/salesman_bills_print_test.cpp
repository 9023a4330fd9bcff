// 业务员销售统计's bills print groups the bills under a line per salesman; its "记录数："
// counts the bills, not the group lines.

#include <gtest/gtest.h>

#include <QComboBox>

#include "bill_query_panel.h"
#include "datagrid.h"
#include "pdf_text.h"
#include "stat_window_fixture.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

TEST_F(StatisticsWindowTest, SalesmanBillsPrintCountsBillsNotGroupLines) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    auto w = shown<TF_Ywyxstj>();
    w->detailPanel()->setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    w->detailPanel()->setView(0);
    w->runStatistics();
    // May: 8 bills of 张三 and 李四 under two group lines.
    ASSERT_EQ(w->detailPanel()->grid(0)->rowCount(), 8);
    const QStringList texts = PreviewTexts([&] { w->printList(); });
    ASSERT_EQ(texts.size(), 1);
    const QString paper = PaperForm(texts[0]);
    EXPECT_TRUE(paper.contains("业务员:张三")) << texts[0].toStdString();
    EXPECT_TRUE(paper.contains("业务员:李四")) << texts[0].toStdString();
    EXPECT_TRUE(paper.contains("记录数:8")) << texts[0].toStdString();
    w->hide();
}

}  // namespace
