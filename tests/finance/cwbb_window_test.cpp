// The financial statements window through its controls: its first showing (the partners
// with the first one's documents, the dates of this month), the document filter, each tab
// on choosing it, F2 on the statement tabs, the charts with the bar/line switch, and the
// scratch lines emptied on closing.

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "chart_bars.h"
#include "charts.h"
#include "cursor_probe.h"
#include "cwbb.h"
#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "pdf_text.h"
#include "seeds.h"
#include "waitcursor.h"

using namespace jxc;
using jxc::test::click;

namespace {

void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QStringList column(const DataGrid* grid, const char* field) {
    QStringList out;
    for (int row : grid->visibleRows()) {
        const QVariant v = grid->value(row, QLatin1String(field));
        out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                : v.toString());
    }
    return out;
}

class CwbbWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        curAdminName = QStringLiteral("admin");
        today_ = QDate::currentDate().toString("yyyy-MM-dd");
        ExecSql("update jxc_ghsxx set ghs_lwje=-200 where ghs_sn='100002'");
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,j_jhrq,j_yfje,j_sfje,j_yhje,u_sn,a_name,j_qk) "
            "values ('CJ1','100001',?,50,50,0,'100002','admin',0),"
            "('CJ2','100001',?,80,30,0,'100002','admin',0)",
            {today_, today_});
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,a_name,"
            "ls_qk) values ('XS1','100002',?,100,100,0,'100002','admin',0)",
            {today_});
        ExecSql(
            "insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) values "
            "(?,'房租',-20,'100002','','admin','费用'),(?,'利息',-5,'100002','','admin',"
            "'收入')",
            {today_, today_});
        F_Cwbb = new TF_Cwbb();
    }
    void TearDown() override {
        delete F_Cwbb;
        F_Cwbb = nullptr;
        AccountSetTest::TearDown();
    }
    QString today_;
};

TEST_F(CwbbWindowTest, FirstShowingAndEachTab) {
    F_Cwbb->show();
    EXPECT_EQ(F_Cwbb->windowTitle(), "财务报表管理");
    EXPECT_EQ(F_Cwbb->tabs->currentIndex(), 0);
    const QDate t = QDate::currentDate();
    EXPECT_EQ(F_Cwbb->tdate1->date(), QDate(t.year(), t.month(), 1));
    EXPECT_EQ(F_Cwbb->tdate2->date(), t);
    // Suppliers first, each kind by code; the first partner's documents.
    const int partners = GetFirstValue(
                             "select (select count(*) from jxc_ghsxx)+(select "
                             "count(*) from jxc_khxx)")
                             .toInt();
    EXPECT_EQ(F_Cwbb->grid1->rowCount(), partners);
    EXPECT_EQ(column(F_Cwbb->grid1, "dwsn").first(), "100001");
    EXPECT_EQ(column(F_Cwbb->grid1, "dwlx").first(), "供货商");
    EXPECT_EQ(F_Cwbb->lPartner->text(), column(F_Cwbb->grid1, "dwname").first());
    EXPECT_EQ(column(F_Cwbb->grid2, "djh"), QStringList({"CJ2", "CJ1"}));
    // The filter runs the document query.
    F_Cwbb->comFilter->setCurrentIndex(1);
    EXPECT_EQ(column(F_Cwbb->grid2, "djh"), QStringList({"CJ2"}));
    F_Cwbb->comFilter->setCurrentIndex(2);
    EXPECT_EQ(column(F_Cwbb->grid2, "djh"), QStringList({"CJ1"}));
    // The search narrows the partners; the documents follow the first one left.
    F_Cwbb->tsearch->setText("甲供");
    click(F_Cwbb, "btnSearch");
    EXPECT_EQ(column(F_Cwbb->grid1, "yfje"), QStringList({"200.00"}));
    EXPECT_EQ(F_Cwbb->lPartner->text(), test::seed::kSupplierName);
    EXPECT_EQ(F_Cwbb->grid2->rowCount(), 0);
    F_Cwbb->tsearch->setText("无此单位");
    click(F_Cwbb, "btnSearch");
    EXPECT_EQ(F_Cwbb->lPartner->text(), "");

    // The operating statement on choosing its tab: this month beside all time.
    F_Cwbb->tabs->setCurrentIndex(1);
    EXPECT_EQ(F_Cwbb->tdate3->date(), QDate(t.year(), t.month(), 1));
    EXPECT_EQ(column(F_Cwbb->grid3, "ts_note"),
              QStringList({"[收入类]", "  销售收入", "  其他收入", "    利息", "[支出类]",
                           "  销售成本", "  其他费用", "    房租", "[总利润]"}));
    EXPECT_EQ(column(F_Cwbb->grid3, "ts_dj").first(), "95.00");
    // A click on a line lists its documents; a heading keeps them.
    F_Cwbb->lineDocuments(1);
    EXPECT_EQ(column(F_Cwbb->grid4, "zflx"), QStringList({"商品销售"}));
    F_Cwbb->lineDocuments(0);
    EXPECT_EQ(column(F_Cwbb->grid4, "zflx"), QStringList({"商品销售"}));
    // F2 builds it for the dates chosen.
    F_Cwbb->tdate3->setDate(QDate(2000, 1, 1));
    F_Cwbb->tdate4->setDate(QDate(2000, 1, 31));
    press(F_Cwbb, Qt::Key_F2);
    EXPECT_EQ(column(F_Cwbb->grid3, "ts_dj").first(), "0.00");
    EXPECT_EQ(column(F_Cwbb->grid3, "ts_zje").first(), "95.00");

    // The balance sheet for today.
    F_Cwbb->tabs->setCurrentIndex(2);
    EXPECT_EQ(F_Cwbb->tdate5->date(), t);
    EXPECT_EQ(F_Cwbb->lDay->text(), today_ + " 23:59:59");
    EXPECT_EQ(column(F_Cwbb->grid5, "ts_note").first(), "[资产合计]");
    EXPECT_EQ(column(F_Cwbb->grid5, "ts_note").last(), "  应付款合计");
    // What the first tab shows owed to 甲供货商.
    EXPECT_EQ(column(F_Cwbb->grid5, "ts_zje").last(), "200.00");
    // The statements' amounts show in yuan.
    EXPECT_EQ(test::ShownColumn(F_Cwbb->grid5, "ts_zje").last(), "￥200.00");
    EXPECT_EQ(test::ShownColumn(F_Cwbb->grid3, "ts_zje").first(), "￥95.00");

    // The charts: the income pie at once, with the negative income type left out of the
    // pie but kept with its value.
    F_Cwbb->tabs->setCurrentIndex(3);
    EXPECT_EQ(F_Cwbb->chartPages->currentIndex(), 0);
    EXPECT_EQ(F_Cwbb->pieChart->chart()->title(), "收入类饼图");
    ASSERT_EQ(F_Cwbb->pieChart->chart()->series().size(), 1);
    const auto* pie = qobject_cast<QPieSeries*>(F_Cwbb->pieChart->chart()->series().first());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->value(), 100);
    EXPECT_EQ(pie->slices()[1]->value(), 0);
    EXPECT_EQ(pie->slices()[1]->label(), "利息 -5.00");
    // A monthly chart: this year, January to December, as bars; then as a line.
    F_Cwbb->lstChart->setCurrentRow(3);
    F_Cwbb->drawChart();
    EXPECT_EQ(F_Cwbb->chartPages->currentIndex(), 1);
    EXPECT_EQ(F_Cwbb->seYear1->value(), t.year());
    EXPECT_EQ(F_Cwbb->seMonth1->value(), 1);
    EXPECT_EQ(F_Cwbb->seMonth2->value(), 12);
    EXPECT_TRUE(F_Cwbb->rbBar->isChecked());
    EXPECT_EQ(F_Cwbb->monthChart->kind(), ChartKind::Bar);
    EXPECT_EQ(F_Cwbb->monthChart->chart()->title(), "按月的费用图");
    EXPECT_EQ(F_DataModule->NamedQuery("Q_ChartCwbb2")->rowCount(), 1);
    // Each bar shows its value, readable above it.
    {
        const QChart* chart = F_Cwbb->monthChart->chart();
        ASSERT_EQ(chart->series().size(), 1);
        ASSERT_NE(qobject_cast<QAbstractBarSeries*>(chart->series().first()), nullptr);
        const QList<test::ChartBar> drawn = test::ChartBars(chart);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn.first().value, 20);
        const QList<test::ChartText> texts = test::ChartTexts(chart);
        const auto value = std::find_if(texts.cbegin(), texts.cend(),
                                        [](const test::ChartText& t) { return t.text == "20"; });
        ASSERT_NE(value, texts.cend());
        EXPECT_LE(value->rect.bottom(), drawn.first().rect.top());
    }
    F_Cwbb->rbLine->setChecked(true);
    EXPECT_EQ(F_Cwbb->monthChart->kind(), ChartKind::Line);

    // Closing empties the scratch list.
    EXPECT_GT(count("jxc_tempspxf"), 0);
    press(F_Cwbb, Qt::Key_Escape);
    EXPECT_FALSE(F_Cwbb->isVisible());
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    // Shown again: the first tab, its query run again.
    F_Cwbb->show();
    EXPECT_EQ(F_Cwbb->tabs->currentIndex(), 0);
    EXPECT_EQ(F_Cwbb->tsearch->text(), "");
    EXPECT_EQ(F_Cwbb->grid1->rowCount(), partners);
    F_Cwbb->hide();
}

// "打印" of the statements: the operating statement names its period once, the balance
// sheet its one day after "资产负债日：" (no period opened and left unfinished).
TEST_F(CwbbWindowTest, StatementPrintsNameTheirPeriodOnceAndTheBalanceSheetItsDay) {
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    F_Cwbb->show();
    const auto printed = [] { return test::PreviewTexts([] { click(F_Cwbb, "btnPrint"); }); };

    F_Cwbb->tabs->setCurrentIndex(1);
    F_Cwbb->tdate3->setDate(QDate(2024, 3, 1));
    F_Cwbb->tdate4->setDate(QDate(2024, 3, 31));
    click(F_Cwbb, "btnQuery2");
    QStringList texts = printed();
    ASSERT_EQ(texts.size(), 1);
    const QString statement = texts.first();
    EXPECT_EQ(statement.count("统计日期"), 1) << statement.toStdString();
    EXPECT_EQ(statement.count("2024-03-01"), 1) << statement.toStdString();
    EXPECT_EQ(statement.count("2024-03-31"), 1) << statement.toStdString();
    EXPECT_TRUE(statement.contains("经营情况表"));

    F_Cwbb->tabs->setCurrentIndex(2);
    F_Cwbb->tdate5->setDate(QDate(2024, 3, 31));
    click(F_Cwbb, "btnQuery3");
    texts = printed();
    ASSERT_EQ(texts.size(), 1);
    const QString sheet = texts.first();
    EXPECT_TRUE(sheet.contains(QRegularExpression("资产负债日:\\s*2024-03-31")))
        << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("统计日期")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QRegularExpression("至\\s*\\n"))) << sheet.toStdString();
    F_Cwbb->hide();
}

// Every statement the tabs run, from the building of a statement or a pie to its grid or
// chart, runs under the wait cursor; the pointer comes back afterwards.
TEST_F(CwbbWindowTest, StatementsAndChartsAreWorkedOutUnderTheWaitCursor) {
    InstallWaitCursor();
    F_Cwbb->show();
    test::CursorProbe probe(F_DataModule->ADOConn());
    ASSERT_TRUE(probe.installed());
    F_Cwbb->tabs->setCurrentIndex(1);
    F_Cwbb->tabs->setCurrentIndex(2);
    F_Cwbb->tabs->setCurrentIndex(3);
    F_Cwbb->lstChart->setCurrentRow(2);
    F_Cwbb->drawChart();
    EXPECT_GT(probe.shown, 0);
    EXPECT_EQ(probe.notShown, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    F_Cwbb->hide();
}

}  // namespace
