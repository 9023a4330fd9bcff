// The business analysis and the bill query as the operator sees them: the first showing,
// the warehouse list running the overview, F3, the list tabs with their charts, the set-up
// after a preview or a linked window, each link through its control with its inputs (a
// link to a window the program lacks disabled), and the bill list read a screen at a
// time, searched, its lines and each kind's preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>

#include "books.h"
#include "chart_bars.h"
#include "charts.h"
#include "datagrid.h"
#include "djcx.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pixels.h"
#include "posting.h"
#include "prompt.h"
#include "seeds.h"
#include "spxs_logic.h"
#include "windows.h"
#include "yyfx.h"
#include "yyfx_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class YyfxWindowTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedYyfxRows();
        curAdminName = QStringLiteral("admin");
        Prompt::SetHandler([](const PromptCall& c) {
            ADD_FAILURE() << "box: " << c.text.toStdString();
            return PromptAnswer::Ok;
        });
        RegisterProgramWindows();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        Prompt::SetHandler({});
        callerTag.clear();
        AccountSetTest::TearDown();
    }
    template <class W>
    static std::unique_ptr<W> shown() {
        auto w = std::make_unique<W>();
        w->show();
        QApplication::processEvents();
        return w;
    }
};

// A key pressed and released on the widget, as the operator types it.
void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}
// Each character typed (Latin-1 characters: their key code is the character's).
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) Key(w, c.unicode(), QString(c));
}

QDate Today() {
    return QDate::currentDate();
}

// The heights of the chart's bars, one per category.
QList<qreal> Bars(ChartView* chart) {
    QList<qreal> out;
    for (const ChartBar& bar : ChartBars(chart->chart())) out << bar.value;
    return out;
}

QString AxisTitle(ChartView* chart) {
    for (QAbstractAxis* a : chart->chart()->axes(Qt::Vertical)) return a->titleText();
    return {};
}

TEST_F(YyfxWindowTest, OverviewFirstShowingWarehouseAndToday) {
    auto w = shown<TF_Yyfx>();
    // Today's figures for all warehouses on the first tab.
    EXPECT_EQ(w->tabs()->currentIndex(), TF_Yyfx::OverviewTab);
    EXPECT_EQ(child<QDateEdit>(w.get(), "tdate1")->date(), Today());
    EXPECT_EQ(child<QDateEdit>(w.get(), "tdate2")->date(), Today());
    EXPECT_EQ(child<QComboBox>(w.get(), "comCk")->currentText(), "所有仓库");
    const QString today = YyfxToday();
    EXPECT_EQ(w->periodLabel()->text(), "统计时间：" + today + " 至 " + today);
    EXPECT_TRUE(child<QLabel>(w.get(), "lblNow")->text().startsWith("当前时间：" + today + " "));
    EXPECT_EQ(w->figureText("xsds"), "1");
    EXPECT_EQ(w->figureText("xsje"), "12元");
    EXPECT_EQ(w->figureText("cgzje"), "0");
    EXPECT_EQ(w->figureText("kczj"), "31.6元");
    EXPECT_EQ(w->figureText("xsmll"), "16.67%");

    // May for all warehouses, then a warehouse chosen: the overview runs at once.
    child<QDateEdit>(w.get(), "tdate1")->setDate(QDate(2024, 5, 1));
    child<QDateEdit>(w.get(), "tdate2")->setDate(QDate(2024, 5, 31));
    clickEnabled(w.get(), "btnTj");
    EXPECT_EQ(w->figureText("cgzsl"), "5");
    EXPECT_EQ(w->figureText("drzl"), "3.25");
    EXPECT_EQ(w->figureText("sfghs"), "70元");
    auto* ck = child<QComboBox>(w.get(), "comCk");
    ck->setCurrentIndex(ck->findText("主仓库"));
    EXPECT_EQ(w->figureText("dczl"), "3");
    EXPECT_EQ(w->figureText("drzl"), "0.25");
    EXPECT_EQ(w->figureText("kczj"), "0.6元");
    EXPECT_EQ(w->periodLabel()->text(), "统计时间：2024-05-01 至 2024-05-31");

    // F3: today's overview, the warehouse kept.
    Key(w.get(), Qt::Key_F3);
    EXPECT_EQ(child<QDateEdit>(w.get(), "tdate1")->date(), Today());
    EXPECT_EQ(w->figureText("xsds"), "1");
    EXPECT_EQ(w->figureText("kczl"), "0");
    w->hide();
}

TEST_F(YyfxWindowTest, ListTabsChartsAndTheSetUpAfterAPreview) {
    const QDate today = Today();
    const QString lastYear = QString::number(today.year() - 1);
    InsertRow("jxc_tempyyfx", {{"yy_rq", YyfxToday()},
                               {"yy_xssl", 4},
                               {"yy_xsje", 40},
                               {"yy_xslr", 10},
                               {"yy_cgsl", 0},
                               {"yy_cgje", 0},
                               {"yy_xscb", 30}});
    InsertRow("jxc_tempyyfx", {{"yy_rq", QString(lastYear + "-01-05")},
                               {"yy_xssl", 1},
                               {"yy_xsje", 9},
                               {"yy_xslr", 1},
                               {"yy_cgsl", 0},
                               {"yy_cgje", 0},
                               {"yy_xscb", 8}});
    const QString month = today.toString("yyyy-MM");
    for (const auto& [rq, ck] : std::vector<std::pair<QString, QString>>{
             {month, "100001"}, {month, "300002"}, {lastYear + "-12", "100001"}})
        InsertRow("jxc_kcjs", {{"js_rq", rq},
                               {"ck_sn", ck},
                               {"js_sl", 1},
                               {"js_zje", 5},
                               {"js_xssl", 2},
                               {"js_xsje", 30},
                               {"js_cgsl", 0},
                               {"js_cgje", 0},
                               {"js_xslr", 6},
                               {"js_xscb", 24}});
    auto w = shown<TF_Yyfx>();

    // The day tab: this month to today, as a table.
    w->tabs()->setCurrentIndex(TF_Yyfx::DayTab);
    EXPECT_EQ(child<QDateEdit>(w.get(), "tdate3")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(child<QDateEdit>(w.get(), "tdate4")->date(), today);
    EXPECT_TRUE(child<QRadioButton>(w.get(), "rbTable1")->isChecked());
    auto* day = child<DataGrid>(w.get(), "gridDay");
    ASSERT_EQ(day->rowCount(), 1);
    EXPECT_EQ(day->value(day->visibleRows().first(), "lrl").toDouble(), 25);
    // The chart follows the chosen figure.
    child<QRadioButton>(w.get(), "rbChart1")->click();
    EXPECT_TRUE(w->dayChart()->isVisibleTo(w.get()));
    EXPECT_FALSE(day->isVisibleTo(w.get()));
    EXPECT_EQ(Bars(w->dayChart()), QList<qreal>({40}));
    child<QComboBox>(w.get(), "comShow1")->setCurrentText("销售利润");
    EXPECT_EQ(Bars(w->dayChart()), QList<qreal>({10}));
    EXPECT_EQ(AxisTitle(w->dayChart()), "销售利润");
    // F2 on the day tab runs the day list (the chart view stays).
    child<QDateEdit>(w.get(), "tdate3")->setDate(QDate(today.year() - 1, 1, 1));
    Key(w.get(), Qt::Key_F2);
    EXPECT_EQ(day->rowCount(), 2);
    EXPECT_EQ(Bars(w->dayChart()), QList<qreal>({10, 1})) << "newest day first";

    // The month tab: this year, January to December, both warehouses summed.
    w->tabs()->setCurrentIndex(TF_Yyfx::MonthTab);
    EXPECT_EQ(child<QSpinBox>(w.get(), "seYear1")->value(), today.year());
    EXPECT_EQ(child<QSpinBox>(w.get(), "seMonth1")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(w.get(), "seMonth2")->value(), 12);
    auto* months = child<DataGrid>(w.get(), "gridMonth");
    ASSERT_EQ(months->rowCount(), 1);
    EXPECT_EQ(months->value(0, "xsje").toDouble(), 60);
    EXPECT_EQ(months->footerText(months->columnOf("sl")), "1");
    child<QRadioButton>(w.get(), "rbChart2")->click();
    child<QComboBox>(w.get(), "comShow2")->setCurrentText("销售数量");
    EXPECT_EQ(Bars(w->monthChart()), QList<qreal>({4}));
    // A start after the end lists nothing.
    child<QSpinBox>(w.get(), "seMonth1")->setValue(12);
    child<QSpinBox>(w.get(), "seMonth2")->setValue(1);
    Key(w.get(), Qt::Key_F2);
    EXPECT_EQ(months->rowCount(), 0);

    // Printing the month list previews it; back from the preview the window shows the
    // first tab with today's overview for all warehouses.
    int previews = 0;
    SetModalHandler([&](QDialog*) {
        ++previews;
        return int(QDialog::Rejected);
    });
    auto* ck = child<QComboBox>(w.get(), "comCk");
    ck->setCurrentIndex(1);
    clickEnabled(w.get(), "btnPrint2");
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(w->tabs()->currentIndex(), TF_Yyfx::OverviewTab);
    EXPECT_EQ(ck->currentIndex(), 0);
    EXPECT_EQ(w->figureText("xsds"), "1");
    // The overview's own report shows the page as last run.
    clickEnabled(w.get(), "btnPrint");
    EXPECT_EQ(previews, 2);
    w->hide();
}

// The day chart on screen: each day's bar in a colour of its own.
TEST_F(YyfxWindowTest, DayChartDrawsEachBarInItsOwnColour) {
    const QDate today = Today();
    const QList<double> amounts = {30, 20, 25};
    for (int back = 0; back < amounts.size(); ++back)
        InsertRow("jxc_tempyyfx", {{"yy_rq", today.addDays(-back).toString("yyyy-MM-dd")},
                                   {"yy_xssl", 1},
                                   {"yy_xsje", amounts[back]},
                                   {"yy_xslr", 1},
                                   {"yy_cgsl", 0},
                                   {"yy_cgje", 0},
                                   {"yy_xscb", 0}});
    auto w = shown<TF_Yyfx>();
    w->resize(900, 600);
    w->tabs()->setCurrentIndex(TF_Yyfx::DayTab);
    child<QDateEdit>(w.get(), "tdate3")->setDate(today.addDays(-2));
    Key(w.get(), Qt::Key_F2);
    child<QRadioButton>(w.get(), "rbChart1")->click();
    QApplication::processEvents();
    ASSERT_EQ(Bars(w->dayChart()), QList<qreal>({30, 20, 25}));

    // The axes of the drawings before go once the event loop has deleted them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // The bars are the chart's coloured areas: count the pixels of each saturated colour
    // (background, grid, axes and text are white, grey or black). A bar's fill covers
    // thousands of pixels; its outline, a darker shade of it, a few hundred.
    const QImage image = w->dayChart()->grab().toImage();
    QHash<QRgb, int> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturationF() > 0.3 && c.valueF() > 0.2) ++pixels[c.rgb()];
        }
    QList<QRgb> barColours;
    for (auto it = pixels.cbegin(); it != pixels.cend(); ++it)
        if (it.value() > 5000) barColours << it.key();
    EXPECT_EQ(barColours.size(), 3) << "colours of more than 5000 pixels";
    w->hide();
}

// A month of days in the day chart at the window's own size, as the user reads it: every
// date under its bar and whole, values only where they fit above their bars, no text over
// another, each bar in a colour of its own; the values' ink stands where their texts are.
TEST_F(YyfxWindowTest, DayChartOfAMonthIsReadable) {
    const QDate first = Today().addDays(-29);
    QStringList dates;
    for (int d = 0; d < 30; ++d) {
        dates << first.addDays(d).toString("yyyy-MM-dd");
        InsertRow("jxc_tempyyfx", {{"yy_rq", dates.last()},
                                   {"yy_xssl", d + 1},
                                   {"yy_xsje", 2000 + (d * 7919 % 40000) / 100.0},
                                   {"yy_xslr", 100},
                                   {"yy_cgsl", 0},
                                   {"yy_cgje", 0},
                                   {"yy_xscb", 0}});
    }
    auto w = shown<TF_Yyfx>();
    w->tabs()->setCurrentIndex(TF_Yyfx::DayTab);
    child<QDateEdit>(w.get(), "tdate3")->setDate(first);
    Key(w.get(), Qt::Key_F2);
    child<QRadioButton>(w.get(), "rbChart1")->click();
    QApplication::processEvents();
    ChartView* view = w->dayChart();
    // The axes of the drawings before go once the event loop has deleted them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const QList<ChartBar> bars = ChartBars(view->chart());
    ASSERT_EQ(bars.size(), 30);
    QSet<QRgb> colours;
    for (const ChartBar& bar : bars) {
        ASSERT_TRUE(bar.colour.isValid());
        colours.insert(bar.colour.rgb());
    }
    EXPECT_EQ(colours.size(), 30);

    const QList<ChartText> texts = ChartTexts(view->chart());
    QSet<QString> shownDates;
    QList<QRectF> values;
    for (int i = 0; i < texts.size(); ++i) {
        const ChartText& t = texts[i];
        EXPECT_FALSE(t.text.contains("...") || t.text.contains(QChar(0x2026)))
            << t.text.toStdString();
        for (int j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(t.rect.intersects(texts[j].rect))
                << t.text.toStdString() << " over " << texts[j].text.toStdString();
        if (dates.contains(t.text)) shownDates.insert(t.text);
        if (t.text.contains('.') && t.rect.left() > bars.first().rect.left()) values << t.rect;
    }
    EXPECT_EQ(shownDates.size(), 30);
    ASSERT_FALSE(values.isEmpty());
    // Each value as drawn: dark ink inside its place, above a bar and clear of every bar.
    const QImage image = view->grab().toImage();
    for (const QRectF& scene : values) {
        for (const ChartBar& bar : bars) EXPECT_FALSE(scene.intersects(bar.rect));
        const QRect place =
            view->mapFromScene(scene).boundingRect().translated(view->viewport()->pos());
        int ink = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128) ++ink;
        EXPECT_GT(ink, 10);
    }
    w->hide();
}

// The filter rows of the list tabs keep "至" between the boxes of its range however wide
// the window: on screen its glyph stands next to the box before and the box after it.
TEST_F(YyfxWindowTest, ToStandsBetweenTheBoxesOfItsRange) {
    auto w = shown<TF_Yyfx>();
    w->resize(1600, 600);
    struct Row {
        int tab;
        const char* before;
        const char* after;
    };
    for (const Row& r : {Row{TF_Yyfx::DayTab, "tdate3", "tdate4"},
                         Row{TF_Yyfx::MonthTab, "seMonth1", "seYear2"}}) {
        SCOPED_TRACE(r.before);
        w->tabs()->setCurrentIndex(r.tab);
        QApplication::processEvents();
        auto* before = child<QWidget>(w.get(), r.before);
        auto* after = child<QWidget>(w.get(), r.after);
        // The ink between the two boxes is the glyph of "至".
        const std::optional<InkGaps> ink = InkBetween(before, after);
        ASSERT_TRUE(ink) << "no glyph between the boxes";
        EXPECT_LE(ink->afterFirst, 12) << "gap after the first box";
        EXPECT_LE(ink->beforeSecond, 12) << "gap before the second box";
    }
    w->hide();
}

TEST_F(YyfxWindowTest, LinksOpenTheirWindowsWithTheirInputs) {
    TF_Yyfx::windowDoor = [](const QString& c) { return RegisteredWindow(c); };
    TF_Yyfx::registeredDoor = [](const QString& c) { return IsWindowRegistered(c); };
    auto w = shown<TF_Yyfx>();
    struct Case {
        const char* link;
        const char* window;
        const char* callerTag;
        const char* caption;  // "" when the caption is the window's own
    };
    const Case cases[] = {
        {"lblCg", "F_Spcgtj", "", ""},
        {"lblXs", "F_Spxstj", "", ""},
        {"lblCw", "F_Spxsph", "", ""},
        {"lblFk", "F_Cwbb", "", ""},
        {"lblDb", "F_Kcdb", "yyfx", ""},
        {"lblBsby", "F_Bsby", "yyfx", ""},
        {"lblKc", "F_Kccx", "", "库存商品变动查询"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Moved off the first tab and today first: the window comes back to them.
        w->tabs()->setCurrentIndex(TF_Yyfx::DayTab);
        callerTag.clear();
        QStringList opened;
        SetModalHandler([&](QDialog* d) {
            opened << d->objectName() + "|" + callerTag;
            if (*c.caption) {
                EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
            }
            callerTag.clear();
            return int(QDialog::Rejected);
        });
        clickEnabled(w.get(), c.link);
        EXPECT_EQ(opened, QStringList({QString::fromUtf8(c.window) + "|" +
                                       QString::fromUtf8(c.callerTag)}));
        EXPECT_EQ(w->tabs()->currentIndex(), TF_Yyfx::OverviewTab);
        EXPECT_EQ(child<QDateEdit>(w.get(), "tdate1")->date(), Today());
    }
    SetModalHandler(nullptr);
    // A window the program lacks: its link is disabled.
    UnregisterWindow("TF_Cwbb");
    w->hide();
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(child<QPushButton>(w.get(), "lblFk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w.get(), "lblCg")->isEnabled());
    w->hide();
}

// ------------------------------------------------------------------ the bill query

TEST_F(YyfxWindowTest, BillQueryFirstShowingSearchAndLines) {
    auto w = shown<TF_Djcx>();
    EXPECT_EQ(w->countLabel()->text(), "单据合计：17");
    EXPECT_EQ(w->currentField("djh"), "CJ240503010001");
    EXPECT_EQ(w->detailCaption()->text(), "单据CJ240503010001的详细内容：");
    EXPECT_EQ(w->linesGrid()->rowCount(), 1);
    EXPECT_EQ(w->linesGrid()->footerText(w->linesGrid()->columnOf("sl")), "4");

    // Typed "%", "'" and "-" are dropped; Enter does not search.
    QLineEdit* edit = w->searchEdit();
    edit->setFocus();
    Type(edit, "%'-_");
    EXPECT_EQ(edit->text(), "_");
    Key(edit, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->countLabel()->text(), "单据合计：17");
    // F2 searches: "_" is itself.
    Key(w.get(), Qt::Key_F2);
    EXPECT_EQ(w->countLabel()->text(), "单据合计：1");
    EXPECT_EQ(w->currentField("djh"), "XS240506010001");
    EXPECT_EQ(w->linesGrid()->rowCount(), 2);

    // A collection has no lines; nothing found leaves the detail empty.
    edit->setText("KF240509");
    clickEnabled(w.get(), "btnSearch");
    EXPECT_EQ(w->detailCaption()->text(), "单据KF240509010001的详细内容：");
    EXPECT_EQ(w->linesGrid()->rowCount(), 0);
    edit->setText("没有");
    clickEnabled(w.get(), "btnSearch");
    EXPECT_EQ(w->countLabel()->text(), "单据合计：0");
    EXPECT_TRUE(w->detailCaption()->text().isEmpty());
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "opened on an empty list: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    clickEnabled(w.get(), "btnView");

    // Shown again: the search emptied, every bill listed.
    w->hide();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(w->countLabel()->text(), "单据合计：17");
    w->hide();
}

TEST_F(YyfxWindowTest, BillQueryPreviewsEveryKind) {
    auto w = shown<TF_Djcx>();
    QStringList previewed;
    SetModalHandler([&](QDialog* d) {
        previewed << d->metaObject()->className();
        return int(QDialog::Rejected);
    });
    QTableView* view = w->billView();
    auto* model = F_DataModule->NamedQuery("Q_Djcx1");
    for (const char* no :
         {"CJ240502010001", "CT240504010001", "GF240505010001", "XS240506010001", "XT240508010001",
          "KF240509010001", "DB240510010001", "BS240512010001", "BY240513010001"}) {
        SCOPED_TRACE(no);
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->record(r).value("djh").toString() == QLatin1String(no)) row = r;
        ASSERT_GE(row, 0);
        view->setCurrentIndex(view->model()->index(row, 0));
        previewed.clear();
        clickEnabled(w.get(), "btnView");
        EXPECT_EQ(previewed.size(), 1) << "one preview";
        // The list stays as it was.
        EXPECT_EQ(w->currentField("djh"), QLatin1String(no));
    }
    w->hide();
}

TEST_F(YyfxWindowTest, BillQueryReadsAScreenAtATime) {
    ExecSql(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<3000) "
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name,j_qk) "
        "select 'CJ2301'||printf('%08d',i),'200001','100001','2023-01-01',1,1,'100101',"
        "'admin',0 from n");
    auto w = shown<TF_Djcx>();
    EXPECT_EQ(w->countLabel()->text(), "单据合计：3017");
    EXPECT_EQ(w->listedBills(), 3017);
    const int first = w->loadedRows();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 3017) << "the whole list was read at once";
    w->billView()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(w->loadedRows(), first) << "scrolling reads further rows";
    w->hide();
}

// The day list on a set where a sale is posted with a date some days back, after the
// rows of the days since then were written: its day stands between them by its date.
class YyfxDatedBackTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curAdminName = QStringLiteral("admin");
        Prompt::SetHandler([](const PromptCall& c) {
            ADD_FAILURE() << "box: " << c.text.toStdString();
            return PromptAnswer::Ok;
        });
    }
    void TearDown() override {
        Prompt::SetHandler({});
        AccountSetTest::TearDown();
    }
};

TEST_F(YyfxDatedBackTest, DayListShowsABillDatedBackInItsPlace) {
    const QDate today = Today();
    const auto day = [&](int back) {
        return today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
    };
    // The main window writes each day's row on the day itself.
    for (int back : {3, 2, 1, 0}) EnsureDailyTurnoverRow(day(back));
    // Today a sale dated five days back is posted: its day's row comes last.
    const QString billNo = QStringLiteral("XS") +
                           today.addDays(-5).toString(QStringLiteral("yyMMdd")) +
                           QStringLiteral("010001");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) values "
        "(?,?,7,3,21,1,21,'admin')",
        {billNo, seed::kGoodsA});
    SalesBill bill;
    bill.billNo = billNo;
    bill.khSn = seed::kCustomer;
    bill.khName = seed::kCustomerName;
    bill.ckSn = seed::kWarehouse;
    bill.ckName = seed::kWarehouseName;
    bill.date = day(5);
    bill.userSn = seed::kHandler;
    bill.userName = seed::kSalesHandlerName;
    bill.account = seed::kAccount;
    bill.receivable = SalesReceivable(billNo);
    bill.received = bill.receivable;
    PostSale(bill);
    ASSERT_EQ(GetFirstValue("select yy_rq from jxc_tempyyfx order by id desc limit 1"), day(5));

    auto w = std::make_unique<TF_Yyfx>();
    w->show();
    QApplication::processEvents();
    w->tabs()->setCurrentIndex(TF_Yyfx::DayTab);
    child<QDateEdit>(w.get(), "tdate3")->setDate(today.addDays(-10));
    Key(w.get(), Qt::Key_F2);
    auto* grid = child<DataGrid>(w.get(), "gridDay");
    QStringList shown;
    for (int r : grid->visibleRows())
        shown << grid->value(r, "yy_rq").toString() + "|" +
                     MoneyText(grid->value(r, "yy_xsje").toDouble());
    EXPECT_EQ(shown, QStringList({day(0) + "|0", day(1) + "|0", day(2) + "|0", day(3) + "|0",
                                  day(5) + "|21"}));
    w->hide();
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
