#include "charts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QDate>
#include <QDialog>
#include <QLineSeries>
#include <QPieSeries>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <memory>

#include "chart_bars.h"
#include "chart_drawing.h"
#include "chart_marks.h"
#include "cursor_probe.h"
#include "loop_script.h"
#include "modal.h"
#include "qt_print.h"
#include "waitcursor.h"

using namespace jxc;
using jxc::test::ChartBar;

namespace {

// Daily sales as a statistics query gives them: date, quantity, amount.
class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConn);
            db.setDatabaseName(":memory:");
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("create table s (rq text, xssl real, xsje real)"));
            ASSERT_TRUE(
                q.exec("insert into s values ('2024-05-01', 3, 150.5), "
                       "('2024-05-02', 0, 0), ('2024-05-03', 7, 420)"));
        }
        model = std::make_unique<QSqlQueryModel>();
        model->setQuery("select rq, xssl, xsje from s order by rq", QSqlDatabase::database(kConn));
        // The grid shows captions; the chart still finds the columns by field name.
        model->setHeaderData(1, Qt::Horizontal, "销售总数量");
        model->setHeaderData(2, Qt::Horizontal, "销售总金额");
    }
    void TearDown() override {
        model.reset();
        QSqlDatabase::removeDatabase(kConn);
    }
    static inline const QString kConn = "charts_test";
    std::unique_ptr<QSqlQueryModel> model;
};

QList<double> BarValues(QBarSet* set) {
    QList<double> v;
    for (int i = 0; i < set->count(); ++i) v << set->at(i);
    return v;
}

// The heights of the chart's bars, one per category.
QList<double> Heights(const QChart* chart) {
    QList<double> v;
    for (const test::ChartBar& bar : test::ChartBars(chart)) v << bar.value;
    return v;
}

// The view shown at the given size with its events processed, as the user sees it.
void Show(ChartView* view, QSize size = {900, 500}) {
    view->resize(size);
    view->show();
    QApplication::processEvents();
}

// The texts the chart shows.
QStringList Texts(const ChartView* view) {
    QStringList texts;
    for (const test::ChartText& t : test::ChartTexts(view->chart())) texts << t.text;
    return texts;
}

}  // namespace

TEST_F(ChartsTest, ColumnsByFieldNameOrCaption) {
    EXPECT_EQ(ChartColumn(model.get(), "xsje"), 2);
    EXPECT_EQ(ChartColumn(model.get(), "XSSL"), 1);
    EXPECT_EQ(ChartColumn(model.get(), "销售总金额"), 2);
    EXPECT_EQ(ChartColumn(model.get(), "nope"), -1);
}

TEST_F(ChartsTest, BarChartFollowsTheQuery) {
    std::unique_ptr<ChartView> view(
        MakeBarChart(model.get(), "rq", {"xssl", "xsje"}, "日销售统计图"));
    Show(view.get());
    QChart* chart = view->chart();
    EXPECT_EQ(chart->title(), "日销售统计图");
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "销售总数量");
    EXPECT_EQ(BarValues(bars->barSets()[0]), (QList<double>{3, 0, 7}));
    EXPECT_EQ(BarValues(bars->barSets()[1]), (QList<double>{150.5, 0, 420}));
    // One colour per figure, as the legend names them.
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_NE(bars->barSets()[0]->color(), bars->barSets()[1]->color());
    const QList<test::ChartBar> drawn = test::ChartBars(chart);
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn[2].colour, bars->barSets()[0]->color());
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
    ASSERT_TRUE(values);
    EXPECT_GE(values->max(), 420);
    // Every date under its bars and each value above its bar, in the colour of the axis
    // labels (the theme writes bar values in white, for values inside the bars).
    QStringList texts = Texts(view.get());
    for (const char* shown : {"2024-05-01", "2024-05-02", "2024-05-03", "3", "7", "150.5", "420"})
        EXPECT_TRUE(texts.contains(shown)) << shown;
    for (const QGraphicsItem* item : chart->scene()->items())
        if (auto* t = dynamic_cast<const QGraphicsSimpleTextItem*>(item); t && t->text() == "420") {
            EXPECT_EQ(t->brush().color(), values->labelsColor());
        }

    // Reopening the query redraws the chart with the new rows.
    model->setQuery("select rq, xssl, xsje from s where xssl > 0 order by rq",
                    QSqlDatabase::database(kConn));
    ASSERT_EQ(chart->series().size(), 1);
    bars = qobject_cast<QBarSeries*>(chart->series().first());
    EXPECT_EQ(BarValues(bars->barSets()[0]), (QList<double>{3, 7}));
    texts = Texts(view.get());
    EXPECT_TRUE(texts.contains("2024-05-01"));
    EXPECT_TRUE(texts.contains("2024-05-03"));
    EXPECT_FALSE(texts.contains("2024-05-02"));
    EXPECT_EQ(chart->axes().size(), 2);  // old axes do not pile up
}

TEST_F(ChartsTest, SwitchingContentAndKindRedrawsWithoutQuerying) {
    std::unique_ptr<ChartView> view(MakeBarChart(model.get(), "rq", {"xssl"}, "日销售统计图"));
    view->setValueColumns({"xsje"});
    ASSERT_EQ(view->chart()->series().size(), 1);
    EXPECT_EQ(Heights(view->chart()), (QList<double>{150.5, 0, 420}));
    view->setKind(ChartKind::Line);
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(view->chart()->series().first());
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 3);
    EXPECT_EQ(line->at(2), QPointF(2, 420));
    EXPECT_FALSE(view->chart()->legend()->isVisible());
}

// A chart of one figure draws each bar in a colour of its own, with its value above it;
// however many rows there are, no two bars share a colour, and a reopened query keeps them.
TEST(Charts, EachBarOfAFigureHasItsOwnColour) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"js_rq", "xslr"});
    const QList<double> profits = {120, 80, -15, 0, 45.5};
    for (int r = 0; r < profits.size(); ++r)
        model.appendRow({new QStandardItem(QString("2024-0%1").arg(r + 1)),
                         new QStandardItem(QString::number(profits[r]))});
    std::unique_ptr<ChartView> view(MakeBarChart(&model, "js_rq", {"xslr"}, "按月的利润图"));
    Show(view.get());
    QChart* chart = view->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().first());
    ASSERT_TRUE(series);
    EXPECT_EQ(Heights(chart), profits);
    const QList<ChartBar> bars = test::ChartBars(chart);
    QSet<QRgb> colours;
    for (int r = 0; r < bars.size(); ++r) {
        if (profits[r] == 0) continue;  // a bar of height 0 shows no colour
        ASSERT_TRUE(bars[r].colour.isValid()) << r;
        colours.insert(bars[r].colour.rgb());
    }
    EXPECT_EQ(colours.size(), 4);
    EXPECT_FALSE(chart->legend()->isVisible());
    const QStringList texts = Texts(view.get());
    for (const char* value : {"120", "80", "-15", "45.5"})
        EXPECT_TRUE(texts.contains(value)) << value;
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
    ASSERT_TRUE(values);
    EXPECT_LE(values->min(), -15);
    EXPECT_GE(values->max(), 120);

    // Forty rows: every bar coloured, each colour its own; the model reset redraws.
    model.removeRows(0, model.rowCount());
    for (int r = 0; r < 40; ++r)
        model.appendRow({new QStandardItem(QString::number(r)), new QStandardItem("10")});
    ASSERT_EQ(chart->series().size(), 1);
    QApplication::processEvents();
    const QList<ChartBar> many = test::ChartBars(chart);
    ASSERT_EQ(many.size(), 40);
    QSet<QRgb> own;
    for (int r = 0; r < many.size(); ++r) {
        EXPECT_EQ(many[r].value, 10);
        ASSERT_TRUE(many[r].colour.isValid()) << r;
        own.insert(many[r].colour.rgb());
    }
    EXPECT_EQ(own.size(), 40);
    EXPECT_EQ(chart->axes().size(), 2);
}

// Dates and amounts as a day chart shows them, at the size the business analysis gives
// its chart and at a small one: no text reads "...", no two texts overlap, the dates
// shown are whole and evenly spaced (all of them where they fit turned), and a value
// shows only above its own bar, clear of every bar.
TEST(Charts, LabelsAndValuesShowWhereTheyFit) {
    struct Case {
        int rows;
        QSize size;
        int allDatesUpTo;  // every date shows with at most this many rows
    };
    for (const Case& c : {Case{5, {940, 520}, 5}, Case{30, {940, 520}, 30},
                          Case{337, {940, 520}, 0}, Case{30, {480, 320}, 0}}) {
        SCOPED_TRACE(QString("%1 rows at %2x%3")
                         .arg(c.rows)
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .toStdString());
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"yy_rq", "yy_xsje"});
        QStringList dates;
        for (int r = 0; r < c.rows; ++r) {
            dates << QDate(2024, 1, 1).addDays(r).toString("yyyy-MM-dd");
            const double amount = 2000 + (r * 7919 % 40000) / 100.0;
            model.appendRow(
                {new QStandardItem(dates.last()), new QStandardItem(QString::number(amount))});
        }
        ChartView view(ChartKind::Bar, &model, "yy_rq", {"yy_xsje"});
        Show(&view, c.size);
        const QRectF scene = view.chart()->sceneBoundingRect();
        const QList<test::ChartText> texts = test::ChartTexts(view.chart());
        const QList<ChartBar> bars = test::ChartBars(view.chart());
        ASSERT_EQ(bars.size(), c.rows);
        QList<int> shownDates;
        int values = 0;
        for (int i = 0; i < texts.size(); ++i) {
            const test::ChartText& t = texts[i];
            EXPECT_FALSE(t.text.contains("...") || t.text.contains(QChar(0x2026)))
                << t.text.toStdString();
            EXPECT_TRUE(scene.contains(t.rect)) << t.text.toStdString();
            for (int j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(t.rect.intersects(texts[j].rect))
                    << t.text.toStdString() << " over " << texts[j].text.toStdString();
            if (dates.contains(t.text)) {
                shownDates << int(dates.indexOf(t.text));
                continue;
            }
            bool number = false;
            const double v = t.text.toDouble(&number);
            if (!number || t.rect.right() < bars.first().rect.left()) continue;  // axis
            ++values;
            // Above its own bar: the bar with its value whose middle lies under it.
            int own = -1;
            for (int b = 0; b < bars.size(); ++b) {
                EXPECT_FALSE(t.rect.intersects(bars[b].rect)) << t.text.toStdString();
                if (t.rect.left() <= bars[b].rect.center().x() &&
                    bars[b].rect.center().x() <= t.rect.right())
                    own = b;
            }
            ASSERT_GE(own, 0) << t.text.toStdString();
            EXPECT_NEAR(bars[own].value, v, 0.005);
            EXPECT_LE(t.rect.bottom(), bars[own].rect.top());
        }
        std::sort(shownDates.begin(), shownDates.end());
        ASSERT_FALSE(shownDates.isEmpty());
        if (c.rows <= c.allDatesUpTo) {
            EXPECT_EQ(shownDates.size(), c.rows);
        }
        const int step = shownDates.size() > 1 ? shownDates[1] - shownDates[0] : 1;
        for (int i = 1; i < shownDates.size(); ++i)
            EXPECT_EQ(shownDates[i] - shownDates[i - 1], step);
        EXPECT_LT(shownDates.first(), step);
        EXPECT_GE(shownDates.last(), c.rows - step);
        if (c.rows <= 30 && c.size.width() > 900) {
            EXPECT_GT(values, 0);
        }
    }
}

// Building a chart is work the user waits for: the rows read (also those a query had left
// unread: the chart shows every row), the series made and the chart laid out while the
// wait cursor shows, and the pointer comes back afterwards.
TEST(Charts, BuiltUnderTheWaitCursor) {
    InstallWaitCursor();
    struct Uninstall {
        ~Uninstall() { WaitCursor::SetIndicator(nullptr, nullptr); }
    } uninstall;
    const QString conn = "charts_cursor_test";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conn);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("create table d (rq text, xssl real, xsje real)"));
        ASSERT_TRUE(
            q.exec("with recursive n(i) as (select 0 union all select i+1 from n where i<599) "
                   "insert into d select date('2022-01-01','+'||i||' days'), i%7+1, "
                   "1000+(i*37)%900 from n"));
    }
    {
        // The query as a list leaves it: its first rows read, the others not yet.
        QSqlQueryModel model;
        model.setQuery("select rq, xssl, xsje from d order by rq", QSqlDatabase::database(conn));
        ASSERT_TRUE(model.canFetchMore());
        test::CursorProbe probe(QSqlDatabase::database(conn));
        ASSERT_TRUE(probe.installed());
        ChartView view(ChartKind::Bar, &model, "rq", {"xsje"});
        EXPECT_EQ(Heights(view.chart()).size(), 600);
        EXPECT_GT(probe.shown, 0);
        EXPECT_EQ(probe.notShown, 0) << probe.unshownStatements.join("; ").toStdString();

        // Laid out as it shows, and anew for another figure of other heights (its axis
        // labels wider or narrower).
        QList<bool> laidOut;
        QObject::connect(view.chart(), &QChart::plotAreaChanged, &view,
                         [&] { laidOut << test::WaitCursorShown(); });
        Show(&view);
        const qsizetype shown = laidOut.size();
        EXPECT_GT(shown, 0);
        view.setValueColumns({"xssl"});
        QApplication::processEvents();
        EXPECT_GT(laidOut.size(), shown);
        EXPECT_FALSE(laidOut.contains(false));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    QSqlDatabase::removeDatabase(conn);
}

// A line is bare, as the curves of the bill queries and the statements draw it, unless its
// points are asked to be marked: then each is a mark of its own colour with its value.
TEST_F(ChartsTest, ALineMarksItsPointsOnlyWhenAsked) {
    ChartView view(ChartKind::Line, model.get(), "rq", {"xssl"});  // values shown by default
    Show(&view);
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "bare");
        ChartOptions options;
        options.markPoints = marked;
        view.setOptions(options);
        QApplication::processEvents();
        const QList<test::ChartPoint> points = test::ChartPoints(view.chart());
        ASSERT_EQ(points.size(), 3);
        auto* line = qobject_cast<QLineSeries*>(view.chart()->series().first());
        ASSERT_TRUE(line);
        const QRectF plot = view.chart()->mapToScene(view.chart()->plotArea()).boundingRect();
        QStringList values;
        for (const test::ChartText& t : test::ChartTexts(view.chart()))
            if (plot.contains(t.rect)) values << t.text;
        values.sort();
        EXPECT_EQ(values, (marked ? QStringList{"0", "3", "7"} : QStringList{}));
        for (int i = 0; i < points.size(); ++i) {
            // The middle of a mark in its own colour; a bare line has none there.
            const QRgb own = ChartMarks::BarColour(i).rgb();
            if (marked) {
                EXPECT_EQ(points[i].colour.rgb(), own) << i;
            } else {
                EXPECT_NE(points[i].colour.rgb(), own) << i;
            }
        }
    }
}

TEST_F(ChartsTest, LineChartHasOneSeriesPerValueColumn) {
    std::unique_ptr<ChartView> view(
        MakeLineChart(model.get(), "rq", {"xssl", "xsje", "missing"}, ""));
    const auto series = view->chart()->series();
    ASSERT_EQ(series.size(), 2);
    auto* qty = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->points(), (QList<QPointF>{{0, 3}, {1, 0}, {2, 7}}));
}

TEST(Charts, PieChartHasASlicePerRowAndFollowsEdits) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"khtype", "xsje"});
    model.appendRow({new QStandardItem("零售客户"), new QStandardItem("300")});
    model.appendRow({new QStandardItem("批发客户"), new QStandardItem("700")});
    std::unique_ptr<ChartView> view(MakePieChart(&model, "khtype", "xsje", "客户类型"));
    auto pie = [&] { return qobject_cast<QPieSeries*>(view->chart()->series().first()); };
    ASSERT_TRUE(pie());
    ASSERT_EQ(pie()->count(), 2);
    EXPECT_DOUBLE_EQ(pie()->slices()[1]->value(), 700);
    EXPECT_TRUE(pie()->slices()[1]->label().startsWith("批发客户"));
    EXPECT_DOUBLE_EQ(pie()->sum(), 1000);

    model.appendRow({new QStandardItem("无类型"), new QStandardItem("50")});
    ASSERT_EQ(pie()->count(), 3);
    model.item(0, 1)->setText("100");
    EXPECT_DOUBLE_EQ(pie()->sum(), 850);
    model.removeRows(0, 3);
    EXPECT_EQ(pie()->count(), 0);
}

// Only positive values take room in a pie: a zero or negative row keeps its place in the
// legend with its value; a pie without a positive value is empty under its title.
TEST(Charts, PieLeavesOutSlicesThatAreNotPositive) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"ts_note", "ts_zje"});
    model.appendRow({new QStandardItem("销售收入"), new QStandardItem("120")});
    model.appendRow({new QStandardItem("利息"), new QStandardItem("0")});
    model.appendRow({new QStandardItem("返利"), new QStandardItem("-7.5")});
    model.appendRow({new QStandardItem("租金"), new QStandardItem("30")});
    std::unique_ptr<ChartView> view(MakePieChart(&model, "ts_note", "ts_zje", "收入类饼图"));
    auto pie = [&] { return qobject_cast<QPieSeries*>(view->chart()->series().first()); };
    ASSERT_EQ(view->chart()->series().size(), 1);
    ASSERT_TRUE(pie());
    ASSERT_EQ(pie()->count(), 4);
    QStringList labels;
    QList<double> values;
    for (QPieSlice* s : pie()->slices()) {
        labels << s->label();
        values << s->value();
    }
    EXPECT_EQ(labels, (QStringList{"销售收入 120.00", "利息 0.00", "返利 -7.50", "租金 30.00"}));
    EXPECT_EQ(values, (QList<double>{120, 0, 0, 30}));
    EXPECT_FALSE(pie()->slices()[2]->isLabelVisible());
    EXPECT_DOUBLE_EQ(pie()->sum(), 150);

    for (int r = 0; r < model.rowCount(); ++r) model.item(r, 1)->setText(r == 2 ? "-1" : "0");
    EXPECT_EQ(view->chart()->title(), "收入类饼图");
    ASSERT_TRUE(pie());
    EXPECT_EQ(pie()->count(), 0);
}

namespace {

// A window holding a chart on the first of two pages, as the program's windows hold theirs:
// its query opened as it shows and emptied as it closes.
class ChartWindow : public QDialog {
public:
    ChartWindow(QSqlQueryModel* model, ChartKind kind, const ChartOptions& options)
        : model_(model) {
        pages = new QStackedWidget;
        view = new ChartView(kind, model, "rq", {"xsje"}, options);
        pages->addWidget(view);
        pages->addWidget(new QWidget);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(pages);
        resize(700, 450);
    }
    void reopen(const QString& where) {
        model_->setQuery("select rq, xsje from s " + where + " order by rq",
                         QSqlDatabase::database("charts_test"));
    }
    QStackedWidget* pages;
    ChartView* view;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        reopen("");
    }
    void done(int r) override {
        model_->clear();
        QDialog::done(r);
    }

private:
    QSqlQueryModel* model_;
};

}  // namespace

// A chart shows the axes of its present drawing only, whatever drew it before: emptied as
// its window closed, redrawn as the window opens again, switched between bars and a pie, or
// redrawn behind another page. Each step runs in a turn of the window's own loop, as the
// operator's clicks do; Qt's deferred deletions are left to those loops.
TEST_F(ChartsTest, AChartShowsOnlyTheAxesOfItsPresentDrawing) {
    struct Case {
        const char* what;
        ChartKind kind;
        bool markPoints;
        // Steps in the window after it opened; each is followed by a look.
        QList<std::function<void(ChartWindow&)>> steps;
    };
    const Case cases[] = {
        {"a marked line, emptied as it closes", ChartKind::Line, true, {}},
        {"bars and a pie, emptied as it closes",
         ChartKind::Bar,
         false,
         {[](ChartWindow& w) { w.view->setKind(ChartKind::Pie); },
          [](ChartWindow& w) { w.view->setKind(ChartKind::Bar); }}},
        {"redrawn behind another page",
         ChartKind::Bar,
         false,
         {[](ChartWindow& w) { w.pages->setCurrentIndex(1); },
          [](ChartWindow& w) { w.reopen("where xssl > 0"); },
          [](ChartWindow& w) { w.pages->setCurrentIndex(0); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartOptions options;
        options.title = "日销售统计图";
        options.valueAxisTitle = "销售金额";
        options.markPoints = c.markPoints;
        ChartWindow window(model.get(), c.kind, options);
        int looks = 0;
        const auto look = [&](const char* when) {
            if (window.pages->currentIndex() != 0) return;  // the chart is behind
            ++looks;
            EXPECT_EQ(test::ChartDrawingDifference(window.view), QStringList{})
                << when << ", look " << looks;
        };
        for (int opening = 0; opening < 2; ++opening) {
            QList<test::LoopScript::Step> steps = {[&] { look("as it opened"); }};
            for (const auto& step : c.steps)
                steps << [&] { step(window); } << [&] { look("after a step"); };
            steps << [&] { window.reject(); };
            test::LoopScript script(steps);
            script.start();
            ShowModal(&window);
            EXPECT_TRUE(script.finished());
        }
        EXPECT_GE(looks, 2);
    }
}
