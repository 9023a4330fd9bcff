/*
 * Runs the business analysis window: a page of summary figures for a period and warehouse, a list
 * per day and a list per month, the lists each shown as a table or a bar chart. On the first page
 * the boxes feed ComputeYyfxFigures, and its texts reach the labels by key. On the list tabs the
 * boxes give an SQL text that is opened in a named query shared by that tab's grid and chart. Each
 * run records a heading together with its result, and printing takes the heading from there, not
 * from the boxes. The day tab must be built before the month tab, and activating_ keeps the
 * handlers quiet while Activate resets the window.
 */
#include "yyfx.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "dberror.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"
#include "rights.h"
#include "skins.h"
#include "waitcursor_logic.h"

namespace jxc {

TF_Yyfx* F_Yyfx = nullptr;

using bill_window::addFieldRow;
using bill_window::button;

namespace {

// A figure of the page: its caption and its report variable.
struct Figure {
    // UTF-8 text, decoded with QString::fromUtf8 when the label is built; the key is plain ASCII
    // and goes through QLatin1String.
    const char* caption;
    // One key serves three places: the object name of the value label ("lbl_" in front), the match
    // with the key of a computed YyfxText, and the variable name in the printed report. It must be
    // unique over all groups, because a second insert under the same key replaces the first label
    // in figureLabels_, which would then stay blank.
    const char* key;
};

// The groups of the page, each under the link that opens the window behind it.
struct FigureGroup {
    const char* link;       // the link's caption
    const char* linkName;   // its object name
    // Handed to registeredDoor and windowDoor as it stands. openLink also compares it with
    // "TF_Kcdb", "TF_Bsby" and "TF_Kccx", so a changed spelling has to be changed there too.
    const char* className;  // the window it opens
    std::vector<Figure> figures;
};

// Built on the first call and kept, so the references handed out stay valid. The order here is the
// order on the page: with four boxes to a row, the first four groups fill the upper row and the
// other three the lower one.
const std::vector<FigureGroup>& Groups() {
    static const std::vector<FigureGroup> groups = {
        {"采购情况",
         "lblCg",
         "TF_Spcgtj",
         {{"采购单数：", "cgds"},
          {"采购数量：", "cgsl"},
          {"采购金额：", "cgje"},
          {"退货单数：", "cgthds"},
          {"退货数量：", "cgthsl"},
          {"退货金额：", "cgthje"},
          {"合计 总数量：", "cgzsl"},
          {"总金额：", "cgzje"}}},
        {"销售情况",
         "lblXs",
         "TF_Spxstj",
         {{"销售单数：", "xsds"},
          {"销售数量：", "xssl"},
          {"销售金额：", "xsje"},
          {"退货单数：", "xsthds"},
          {"退货数量：", "xsthsl"},
          {"退货金额：", "xsthje"},
          {"合计 总数量：", "xszsl"},
          {"总金额：", "xszje"}}},
        {"库存调拨情况",
         "lblDb",
         "TF_Kcdb",
         {{"单据总数：", "djzs"}, {"调出总量：", "dczl"}, {"调入总量：", "drzl"}}},
        {"报损报溢情况",
         "lblBsby",
         "TF_Bsby",
         {{"报损单数：", "bsds"},
          {"报损数量：", "bssl"},
          {"报损金额：", "bsje"},
          {"报溢单数：", "byds"},
          {"报溢数量：", "bysl"},
          {"报溢金额：", "byje"}}},
        {"库存状况", "lblKc", "TF_Kccx", {{"库存总量：", "kczl"}, {"库存总价：", "kczj"}}},
        {"付款收款情况",
         "lblFk",
         "TF_Cwbb",
         {{"向供货商付款单数：", "ghsds"},
          {"应付供货商：", "yfghs"},
          {"实付供货商：", "sfghs"},
          {"向客户收款单数：", "khds"},
          {"应收客户：", "yskh"},
          {"实收客户：", "sskh"}}},
        {"财务分析",
         "lblCw",
         "TF_Spxsph",
         {{"销售成本：", "xscb"}, {"销售利润：", "xslr"}, {"销售毛利率：", "xsmll"}}},
    };
    return groups;
}

// The figures a chart can show: "销售金额", "销售数量", "销售利润".
QComboBox* showBox(QHBoxLayout* lay, const QString& caption, const char* name) {
    lay->addWidget(new QLabel(caption));
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    // The order is tied to dayFields and monthFields in drawChart, which are indexed by the
    // position chosen here; a new entry needs a field in both arrays and a wider qBound. Filling
    // the box selects entry 0, but no chart is drawn then, because the signal is connected later,
    // in buildMonthTab.
    box->addItems(
        {QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    lay->addWidget(box);
    return box;
}

QSpinBox* spin(const char* name, int min, int max) {
    auto* s = new QSpinBox;
    s->setObjectName(QLatin1String(name));
    // A new QSpinBox holds 0, so setting the range lifts it to min: the year boxes start at 1900
    // and the month boxes at 1 until tabChanged gives them the current year.
    s->setRange(min, max);
    return s;
}

}  // namespace

TF_Yyfx::TF_Yyfx(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Yyfx"));
    setWindowTitle(QStringLiteral("营业分析"));
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcMain"));
    // OverviewTab, DayTab and MonthTab are used as page indexes of tabs_, so the pages must be
    // added in the order of those constants.
    tabs_->addTab(buildOverviewTab(), QStringLiteral("综合分析"));
    tabs_->addTab(buildDayTab(), QStringLiteral("按日分析"));
    // Has to come after buildDayTab: it also makes the radio buttons and the print, export and
    // close buttons of the day tab, and for that reads stacks_, shows_ and dayGrid_ set there.
    tabs_->addTab(buildMonthTab(), QStringLiteral("按月分析"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    lay->addWidget(status_);
    status_->hide();
    resize(980, 680);
    connect(tabs_, &QTabWidget::currentChanged, this, &TF_Yyfx::tabChanged);
}

QWidget* TF_Yyfx::buildOverviewTab() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    overviewDates_ =
        AddPeriodBoxes(top, this, QStringLiteral("统计时间："), [this] { runOverview(); });
    warehouse_ = AddWarehouseBox(top, QStringLiteral("仓库："));
    // Activate refills this box and selects its first entry, which can change the index more than
    // once. The flag drops those signals, so that the overview is computed by the one call at the
    // end of Activate.
    connect(warehouse_, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating_) runOverview();
    });
    QPushButton* run = button(top, "btnTj", QStringLiteral("统计(F2)"));
    QPushButton* today = button(top, "btnToday", QStringLiteral("今日统计(F3)"));
    QPushButton* print = button(top, "btnPrint", QStringLiteral("打印"));
    QPushButton* quit = button(top, "btnExit", QStringLiteral("退出"));
    connect(run, &QPushButton::clicked, this, &TF_Yyfx::runOverview);
    connect(today, &QPushButton::clicked, this, &TF_Yyfx::runToday);
    connect(print, &QPushButton::clicked, this, &TF_Yyfx::printTab);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    addFieldRow(lay, top);

    auto* title = new QLabel(QStringLiteral("营业分析"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);
    auto* when = new QHBoxLayout;
    periodLabel_ = new QLabel;
    periodLabel_->setObjectName(QStringLiteral("lblDates"));
    nowLabel_ = new QLabel;
    nowLabel_->setObjectName(QStringLiteral("lblNow"));
    when->addWidget(periodLabel_);
    when->addStretch();
    when->addWidget(nowLabel_);
    lay->addLayout(when);

    auto* grid = new QGridLayout;
    int slot = 0;
    for (const FigureGroup& g : Groups()) {
        auto* box = new QGroupBox;
        auto* boxLay = new QGridLayout(box);
        auto* link = new QPushButton(QString::fromUtf8(g.link));
        link->setObjectName(QLatin1String(g.linkName));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("text-decoration: underline"));
        Skins::setTone(link, TextTone::Accent);
        const QString className = QLatin1String(g.className);
        // The class name is captured by value, so the handler does not depend on the loop's
        // variables. The pair stored in links_ lets Activate enable or disable the button each
        // time the window is opened.
        connect(link, &QPushButton::clicked, this, [this, className] { openLink(className); });
        links_ << qMakePair(link, className);
        boxLay->addWidget(link, 0, 0, 1, 2, Qt::AlignLeft);
        int row = 1;
        for (const Figure& fig : g.figures) {
            boxLay->addWidget(new QLabel(QString::fromUtf8(fig.caption)), row, 0, Qt::AlignRight);
            auto* value = new QLabel;
            value->setObjectName(QStringLiteral("lbl_") + QLatin1String(fig.key));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            boxLay->addWidget(value, row, 1);
            // runOverview finds the label by this key, and printTab reads its text back from here.
            figureLabels_.insert(QLatin1String(fig.key), value);
            ++row;
        }
        // The spare height goes to the empty row below the last figure, so short groups keep their
        // figures at the top. With two figures, as for the stock, row ends at 3 and row 3 takes
        // the stretch.
        boxLay->setRowStretch(row, 1);
        // Slot 5, the sixth group, lands in row 5 / 4 = 1 and column 5 % 4 = 1.
        grid->addWidget(box, slot / 4, slot % 4);
        ++slot;
    }
    lay->addLayout(grid, 1);
    return page;
}

QWidget* TF_Yyfx::buildDayTab() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    dayDates_ = AddPeriodBoxes(top, this, QStringLiteral("查询日期："), [this] { runDayList(); });
    // The overview tab has a pair of date boxes from the same helper; these get names of their own
    // so that the two pairs can be told apart by object name.
    dayDates_.from->setObjectName(QStringLiteral("tdate3"));
    dayDates_.to->setObjectName(QStringLiteral("tdate4"));
    // Renames the last widget AddPeriodBoxes put into the row. This must happen before the next
    // button is added, as the last item would then be the 统计 button. An item that is not a widget
    // is left alone.
    if (QLayoutItem* last = top->itemAt(top->count() - 1); last && last->widget())
        last->widget()->setObjectName(QStringLiteral("btnDates2"));
    QPushButton* run = button(top, "btnTj2", QStringLiteral("统计(F2)"));
    connect(run, &QPushButton::clicked, this, &TF_Yyfx::runDayList);
    addFieldRow(lay, top);

    // The grid and the chart below name the same query, Q_Yyfx1, so one opening in runDayList
    // serves both.
    dayGrid_ = NamedQueryGrid("gridDay", "Q_Yyfx1");
    AddQueryColumns(dayGrid_, {{"yy_rq", "日期", 90, QueryColumn::Text},
                               {"yy_cgsl", "采购数量", 80, QueryColumn::Quantity},
                               {"yy_cgje", "采购金额", 100, QueryColumn::Money},
                               {"yy_xssl", "销售数量", 80, QueryColumn::Quantity},
                               {"yy_xsje", "销售金额", 100, QueryColumn::Money},
                               {"yy_xscb", "销售成本", 100, QueryColumn::Money},
                               {"yy_xslr", "销售利润", 100, QueryColumn::Money},
                               {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    // The margin lrl gets no sum, because percentages do not add up: 10% on sales of 100 and 50%
    // on sales of 900 make 460 on 1000, which is 46% and not 60%.
    AddSumFooters(dayGrid_, "记录数：",
                  {"yy_cgsl", "yy_cgje", "yy_xssl", "yy_xsje", "yy_xscb", "yy_xslr"});
    dayChart_ = new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_Yyfx1")),
                              QStringLiteral("yy_rq"), {QStringLiteral("yy_xsje")});
    dayChart_->setObjectName(QStringLiteral("chartDay"));
    shows_[DayTab] = nullptr;
    auto* chartPage = new QWidget;
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* showRow = new QHBoxLayout;
    shows_[DayTab] = showBox(showRow, QStringLiteral("显示内容："), "comShow1");
    showRow->addStretch();
    chartLay->addLayout(showRow);
    chartLay->addWidget(dayChart_, 1);
    // showChart selects by position: the grid must stay page 0 and the chart page 1, here and in
    // the month tab.
    stacks_[DayTab] = new QStackedWidget;
    stacks_[DayTab]->addWidget(dayGrid_);
    stacks_[DayTab]->addWidget(chartPage);
    lay->addWidget(stacks_[DayTab], 1);
    return page;
}

QWidget* TF_Yyfx::buildMonthTab() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("统计月份：")));
    year1_ = spin("seYear1", 1900, 2100);
    month1_ = spin("seMonth1", 1, 12);
    year2_ = spin("seYear2", 1900, 2100);
    month2_ = spin("seMonth2", 1, 12);
    for (QSpinBox* s : {year1_, month1_}) top->addWidget(s);
    top->addWidget(new QLabel(QStringLiteral("至")));
    for (QSpinBox* s : {year2_, month2_}) top->addWidget(s);
    QPushButton* run = button(top, "btnTj3", QStringLiteral("统计(F2)"));
    connect(run, &QPushButton::clicked, this, &TF_Yyfx::runMonthList);
    addFieldRow(lay, top);

    monthGrid_ = NamedQueryGrid("gridMonth", "Q_Yyfx2");
    AddQueryColumns(monthGrid_, {{"js_rq", "统计月份", 80, QueryColumn::Text},
                                 {"sl", "库存数量", 80, QueryColumn::Quantity},
                                 {"zje", "库存总金额", 100, QueryColumn::Money},
                                 {"cgsl", "采购数量", 80, QueryColumn::Quantity},
                                 {"cgje", "采购金额", 100, QueryColumn::Money},
                                 {"xssl", "销售数量", 80, QueryColumn::Quantity},
                                 {"xsje", "销售金额", 100, QueryColumn::Money},
                                 {"xscb", "销售成本", 100, QueryColumn::Money},
                                 {"xslr", "销售利润", 100, QueryColumn::Money},
                                 {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    // "记录数：" under the month, the count under the stock quantity.
    monthGrid_->setFooter(QStringLiteral("js_rq"), FooterItem::Caption(QStringLiteral("记录数：")));
    monthGrid_->setFooter(QStringLiteral("sl"), FooterItem::Count());
    // The stock value zje and the margin lrl have no footer. The sums cover the amounts that
    // belong to a single month and can be added over the months.
    for (const char* f : {"cgsl", "cgje", "xssl", "xsje", "xslr", "xscb"})
        monthGrid_->setFooter(QLatin1String(f), FooterItem::Sum());
    monthChart_ = new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_Yyfx2")),
                                QStringLiteral("js_rq"), {QStringLiteral("xsje")});
    monthChart_->setObjectName(QStringLiteral("chartMonth"));
    auto* chartPage = new QWidget;
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* showRow = new QHBoxLayout;
    shows_[MonthTab] = showBox(showRow, QStringLiteral("统计内容："), "comShow2");
    showRow->addStretch();
    chartLay->addLayout(showRow);
    chartLay->addWidget(monthChart_, 1);
    stacks_[MonthTab] = new QStackedWidget;
    stacks_[MonthTab]->addWidget(monthGrid_);
    stacks_[MonthTab]->addWidget(chartPage);
    lay->addWidget(stacks_[MonthTab], 1);

    // Each list tab: table or chart, print, export, close; its grid's right click exports.
    for (int tab : {DayTab, MonthTab}) {
        // Adding the stack to the day page's layout made that page its parent, so the page is
        // reached through the stack without a member of its own.
        QWidget* host = tab == DayTab ? stacks_[DayTab]->parentWidget() : page;
        auto* row = new QHBoxLayout;
        const QString suffix = QString::number(tab);
        // Radio buttons under one parent exclude each other. Each pair ends up on its own tab page
        // when the row is inserted below, so the choice on one tab does not touch the other.
        tableRadios_[tab] = new QRadioButton(QStringLiteral("表格显示"));
        tableRadios_[tab]->setObjectName(QStringLiteral("rbTable") + suffix);
        chartRadios_[tab] = new QRadioButton(QStringLiteral("图表显示"));
        chartRadios_[tab]->setObjectName(QStringLiteral("rbChart") + suffix);
        row->addWidget(tableRadios_[tab]);
        row->addWidget(chartRadios_[tab]);
        row->addStretch();
        QPushButton* print =
            button(row, qPrintable(QStringLiteral("btnPrint") + suffix), QStringLiteral("打印"));
        QPushButton* exp =
            button(row, qPrintable(QStringLiteral("btnExport") + suffix), QStringLiteral("导出"));
        QPushButton* quit =
            button(row, qPrintable(QStringLiteral("btnExit") + suffix), QStringLiteral("退出"));
        connect(print, &QPushButton::clicked, this, &TF_Yyfx::printTab);
        connect(exp, &QPushButton::clicked, this, &TF_Yyfx::exportTab);
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
        // The signal is clicked, not toggled: setChecked does not emit clicked, so the setChecked
        // calls in showChart do not lead back into it.
        connect(tableRadios_[tab], &QRadioButton::clicked, this,
                [this, tab] { showChart(tab, false); });
        connect(chartRadios_[tab], &QRadioButton::clicked, this,
                [this, tab] { showChart(tab, true); });
        connect(shows_[tab], &QComboBox::currentIndexChanged, this,
                [this, tab] { drawChart(tab); });
        // Position 1 puts the row between the query fields and the stack. The cast holds because
        // both tab pages are created with a QVBoxLayout; a page given another layout would break
        // it.
        static_cast<QVBoxLayout*>(host->layout())->insertLayout(1, row);
    }
    AddExportMenus({dayGrid_, monthGrid_});
    return page;
}

QString TF_Yyfx::figureText(const QString& key) const {
    // An unknown key gives a null pointer, and the caller gets an empty string.
    const QLabel* l = figureLabels_.value(key);
    return l ? l->text() : QString();
}

// Puts the window into its starting state: today, the first warehouse entry, the first tab and a
// fresh overview. printTab and openLink call it as well when they come back, so it must be able to
// run repeatedly on an open window.
void TF_Yyfx::Activate() {
    // While this is set, tabChanged and the warehouse handler return at once. An early return
    // added further down would have to clear it, or both would stay dead.
    activating_ = true;
    const QDate today = QDate::currentDate();
    overviewDates_.from->setDate(today);
    overviewDates_.to->setDate(today);
    try {
        FillWarehouseBox(warehouse_);
    } catch (const DbError& e) {
        // A failed fill is reported and the opening goes on. If the box was left empty, selecting
        // index 0 has no effect and the overview is still attempted.
        Prompt::Error(e.message(), this);
    }
    warehouse_->setCurrentIndex(0);
    tabs_->setCurrentIndex(OverviewTab);
    // A link whose window is not in the program stays disabled.
    for (const auto& [link, className] : links_)
        link->setEnabled(registeredDoor && windowDoor && registeredDoor(className));
    runOverview();
    activating_ = false;
}

// Runs the statistics of the tab in front; the overview is the default branch.
void TF_Yyfx::runStatistics() {
    switch (tabs_->currentIndex()) {
        case DayTab:
            runDayList();
            break;
        case MonthTab:
            runMonthList();
            break;
        default:
            runOverview();
    }
}

void TF_Yyfx::runOverview() {
    YyfxInput in;
    in.period = {overviewDates_.fromText(), overviewDates_.toText()};
    in.warehouse = WarehouseKey(warehouse_);
    // Taken once, before the figures are computed, so the date, the time and the weekday in the
    // heading belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // The page's heading: the period and the time it was computed over, recorded once the
    // figures are; a failed run leaves the figures shown under their own.
    const ReportHeading taken = ReportHeading::OfPeriod(
        in.period.from, in.period.to,
        {{QStringLiteral("date3"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
         {QStringLiteral("week"), GetWeekdayName(now.date())}});
    try {
        // The cursor object is destroyed when the try block is left, also by an exception, so it
        // is gone before the error prompt opens.
        const WaitCursor wait;
        // figures_ is assigned after ComputeYyfxFigures has returned. If that throws, the
        // assignment is skipped and the handler returns before the labels are touched, so old
        // figures and old heading stay together.
        overviewHeading_.record(taken, [&] { figures_ = ComputeYyfxFigures(in); });
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    const ReportHeading& h = overviewHeading_;
    periodLabel_->setText(QStringLiteral("统计时间：") + h.period(QStringLiteral(" 至 ")));
    nowLabel_->setText(QStringLiteral("当前时间：") + h.text(QStringLiteral("date3")) +
                       QLatin1Char(' ') + h.text(QStringLiteral("week")));
    // Texts are matched to labels by key; a text whose key has no label on the page is passed
    // over.
    for (const YyfxText& t : YyfxFigureTexts(figures_))
        if (QLabel* l = figureLabels_.value(t.key)) l->setText(t.text);
}

void TF_Yyfx::runToday() {
    const QDate today = QDate::currentDate();
    overviewDates_.from->setDate(today);
    overviewDates_.to->setDate(today);
    // Called explicitly because setting today's date in boxes that already show it changes nothing
    // and so raises no signal; the figures are computed anew all the same.
    runOverview();
}

void TF_Yyfx::runDayList() {
    Params p;
    const QString sql = YyfxDaySql({dayDates_.fromText(), dayDates_.toText()}, &p);
    // The period is fixed as text at the moment of the query. Dates edited afterwards without a
    // new run do not alter the heading that printTab puts over the list.
    ReportHeading taken = ReportHeading::OfPeriod(dayDates_.fromText(), dayDates_.toText());
    taken.set(QStringLiteral("subtitle"),
              QStringLiteral("统计时间：") + taken.period(QStringLiteral(" 至 ")));
    const bool opened =
        dayHeading_.record(taken, [&] { return OpenStockGrid(dayGrid_, "Q_Yyfx1", sql, p); });
    // The chart is redrawn here only when it is in front and the query opened. With the table
    // shown it can wait, since showChart draws whenever the chart is chosen.
    if (opened && chartRadios_[DayTab]->isChecked()) drawChart(DayTab);
}

void TF_Yyfx::runMonthList() {
    Params p;
    const QString sql =
        YyfxMonthSql(year1_->value(), month1_->value(), year2_->value(), month2_->value(), &p);
    // Pads the month to two digits: year 2024 and month 3 give "2024年 03月".
    const auto month = [](const QSpinBox* y, const QSpinBox* m) -> QString {
        return QString::number(y->value()) + QStringLiteral("年 ") +
               QStringLiteral("%1").arg(m->value(), 2, 10, QLatin1Char('0')) + QStringLiteral("月");
    };
    // The heading is made from the same four boxes as the SQL text, with no step between that
    // could change them. A run over a whole year reads "统计日期：2024年 01月 至 2024年 12月".
    const bool opened = monthHeading_.record(
        {{QStringLiteral("subtitle"), QStringLiteral("统计日期：") + month(year1_, month1_) +
                                          QStringLiteral(" 至 ") + month(year2_, month2_)}},
        [&] { return OpenStockGrid(monthGrid_, "Q_Yyfx2", sql, p); });
    if (opened && chartRadios_[MonthTab]->isChecked()) drawChart(MonthTab);
}

// Entering a list tab starts it afresh, dropping the period and the view chosen on an earlier
// visit. Going to the overview does nothing here, so its figures stay as last computed until a run
// is asked for.
void TF_Yyfx::tabChanged(int tab) {
    if (activating_) return;
    const QDate today = QDate::currentDate();
    if (tab == DayTab) {
        dayDates_.setThisMonth();
        // The table is selected before the query runs, so runDayList finds the chart's radio
        // button off and does not draw a chart nobody sees. The month branch keeps the same order.
        showChart(DayTab, false);
        runDayList();
    } else if (tab == MonthTab) {
        year1_->setValue(today.year());
        year2_->setValue(today.year());
        // The default range is January to December of the current year, including months still to
        // come.
        month1_->setValue(1);
        month2_->setValue(12);
        showChart(MonthTab, false);
        runMonthList();
    }
}

void TF_Yyfx::showChart(int tab, bool chart) {
    // Qt refuses to uncheck the checked button of an exclusive pair, so the call that passes true
    // does the switching, and it unchecks the other one. With both calls the pair is right in
    // either direction, also when the change comes from tabChanged and not from a click.
    tableRadios_[tab]->setChecked(!chart);
    chartRadios_[tab]->setChecked(chart);
    stacks_[tab]->setCurrentIndex(chart ? 1 : 0);
    if (chart) drawChart(tab);
}

void TF_Yyfx::drawChart(int tab) {
    static const char* dayFields[] = {"yy_xsje", "yy_xssl", "yy_xslr"};
    static const char* monthFields[] = {"xsje", "xssl", "xslr"};
    // A box with no selection has index -1, which is raised to 0 and draws the sales amount. Index
    // 1 on the month tab gives the field "xssl" with "销售数量" as the axis title.
    const int i = qBound(0, shows_[tab]->currentIndex(), 2);
    ChartView* chart = tab == DayTab ? dayChart_ : monthChart_;
    ChartOptions o;
    o.valueAxisTitle = shows_[tab]->currentText();
    o.showLegend = false;
    o.showValues = true;
    chart->draw(ChartKind::Bar, {QLatin1String(tab == DayTab ? dayFields[i] : monthFields[i])}, o);
}

// Prints the tab in front and then resets the window, also after an error. A user who printed a
// list therefore lands on the overview, and the list's period is set back on the next visit to its
// tab.
void TF_Yyfx::printTab() {
    const int tab = tabs_->currentIndex();
    try {
        if (tab == OverviewTab) {
            // The page as last run, not run again.
            Report r(QStringLiteral("yyfx_overview"));
            overviewHeading_.applyTo(&r);
            r.setVariable(QStringLiteral("aName"), ReportText(curAdminName));
            // The report takes the label texts as they stand on the screen, under the same keys,
            // so paper and page cannot differ even if the date boxes were changed since the last
            // run.
            for (auto it = figureLabels_.cbegin(); it != figureLabels_.cend(); ++it)
                r.setVariable(it.key(), ReportText(it.value()->text()));
            r.preview(this);
        } else if (tab == DayTab) {
            // Each list is headed with the period it was queried over.
            PreviewGridList(dayGrid_, QStringLiteral("营业(每日)分析"), QString(),
                            dayHeading_.text(QStringLiteral("subtitle")), true, this);
        } else {
            PreviewGridList(monthGrid_, QStringLiteral("营业(每月)分析"), QString(),
                            monthHeading_.text(QStringLiteral("subtitle")), true, this);
        }
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()), this);
    }
    // Back from the preview: the first tab with today's overview.
    Activate();
}

// Exports the list in front and does nothing on the overview. Unlike printing, it leaves the tab
// and its period as they are.
void TF_Yyfx::exportTab() {
    const int tab = tabs_->currentIndex();
    if (tab == DayTab) ExportGrid(dayGrid_, true);
    if (tab == MonthTab) ExportGrid(monthGrid_, true);
}

void TF_Yyfx::openLink(const QString& className) {
    // The door is a hook that may be unset, and it may return no window; in both cases the click
    // ends here without resetting the page.
    if (!windowDoor) return;
    QDialog* w = windowDoor(className);
    if (!w) return;
    // Set before ShowModal so that the tag is in place while the linked window is open. It is not
    // cleared here afterwards.
    if (className == QLatin1String("TF_Kcdb") || className == QLatin1String("TF_Bsby"))
        callerTag = QStringLiteral("yyfx");
    // The stock query shows the movements under its caption for this door; its own
    // caption comes back for its other openers.
    const QString ownTitle = w->windowTitle();
    if (className == QLatin1String("TF_Kccx"))
        w->setWindowTitle(QStringLiteral("库存商品变动查询"));
    ShowModal(w);
    // Uses the dialog after it has been closed, so a window opened through this door must not
    // delete itself on closing.
    w->setWindowTitle(ownTitle);
    // Back from the linked window: the first tab with today's overview.
    Activate();
}

}  // namespace jxc
