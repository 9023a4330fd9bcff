// The business analysis works its figures out under the wait cursor: every statement of
// the overview runs with it showing, a chart of a year of days is built and laid out with
// it showing, and the pointer comes back afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QRadioButton>

#include "chart_bars.h"
#include "charts.h"
#include "cursor_probe.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "waitcursor.h"
#include "yyfx.h"
#include "yyfx_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class YyfxWaitCursorTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedYyfxRows();
        curAdminName = QStringLiteral("admin");
        InstallWaitCursor();
    }
};

TEST_F(YyfxWaitCursorTest, OverviewFiguresRunUnderTheWaitCursor) {
    TF_Yyfx w;
    w.show();
    QApplication::processEvents();
    child<QDateEdit>(&w, "tdate1")->setDate(QDate(2024, 5, 1));
    child<QDateEdit>(&w, "tdate2")->setDate(QDate(2024, 5, 31));
    CursorProbe probe(F_DataModule->ADOConn());
    ASSERT_TRUE(probe.installed());
    clickEnabled(&w, "btnTj");
    EXPECT_EQ(w.figureText("cgzsl"), "5");
    EXPECT_GT(probe.shown, 0);
    EXPECT_EQ(probe.notShown, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A year of days (337 with sales) as the day chart: laid out as it shows and anew for
// another figure only while the wait cursor shows; every bar drawn, none in the colour of
// its neighbour, and no text of the chart reads "..." or lies over another.
TEST_F(YyfxWaitCursorTest, DayChartOfAYearIsBuiltUnderTheWaitCursor) {
    const QDate first = QDate::currentDate().addDays(-364);
    int days = 0;
    for (int d = 0; d < 365; ++d) {
        if (d % 13 == 5) continue;  // days without sales
        InsertRow("jxc_tempyyfx", {{"yy_rq", first.addDays(d).toString("yyyy-MM-dd")},
                                   {"yy_xssl", d % 9 + 1},
                                   {"yy_xsje", 1500 + (d * 7919 % 150000) / 100.0},
                                   {"yy_xslr", 80},
                                   {"yy_cgsl", 0},
                                   {"yy_cgje", 0},
                                   {"yy_xscb", 0}});
        ++days;
    }
    ASSERT_EQ(days, 337);
    TF_Yyfx w;
    w.show();
    QApplication::processEvents();
    w.tabs()->setCurrentIndex(TF_Yyfx::DayTab);
    child<QDateEdit>(&w, "tdate3")->setDate(first);
    clickEnabled(&w, "btnTj2");
    QList<bool> laidOut;
    QObject::connect(w.dayChart()->chart(), &QChart::plotAreaChanged, &w,
                     [&] { laidOut << WaitCursorShown(); });
    child<QRadioButton>(&w, "rbChart1")->click();
    QApplication::processEvents();
    const qsizetype shown = laidOut.size();
    EXPECT_GT(shown, 0);
    child<QComboBox>(&w, "comShow1")->setCurrentText("销售数量");
    QApplication::processEvents();
    EXPECT_GT(laidOut.size(), shown);
    EXPECT_FALSE(laidOut.contains(false));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The axes of the drawings before go once the event loop has deleted them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<ChartBar> bars = ChartBars(w.dayChart()->chart());
    ASSERT_EQ(bars.size(), 337);
    for (int i = 0; i < bars.size(); ++i) {
        ASSERT_TRUE(bars[i].colour.isValid()) << i;
        if (i > 0) {
            EXPECT_NE(bars[i].colour, bars[i - 1].colour) << i;
        }
    }
    const QList<ChartText> texts = ChartTexts(w.dayChart()->chart());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].text.contains("...")) << texts[i].text.toStdString();
        for (int j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << texts[i].text.toStdString() << " over " << texts[j].text.toStdString();
    }
    w.hide();
}

}  // namespace
