#pragma once
// TF_Yyfx "营业分析": the figures of a period and warehouse on one page with links to the
// windows behind them ("综合分析"), the daily figures ("按日分析") and the monthly stock
// settlement ("按月分析") as tables or bar charts; each tab printed, the lists exported.

#include <QHash>
#include <functional>

#include "report.h"
#include "stat_support.h"
#include "stock_window_support.h"
#include "yyfx_logic.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace jxc {

class ChartView;
class DataGrid;

class TF_Yyfx : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Yyfx(QWidget* parent = nullptr);

    // The windows the links open, by class name (set by the program; nothing when empty or
    // when a class gives no window), and whether a class is there to open: a link to a
    // window that is not there is disabled.
    static inline std::function<QDialog*(const QString& className)> windowDoor;
    static inline std::function<bool(const QString& className)> registeredDoor;

    enum Tab { OverviewTab, DayTab, MonthTab };
    QTabWidget* tabs() const { return tabs_; }
    // The text the page shows for a figure (its report variable's name: "cgds", ...).
    QString figureText(const QString& key) const;
    const YyfxFigures& figures() const { return figures_; }
    QLabel* periodLabel() const { return periodLabel_; }
    ChartView* dayChart() const { return dayChart_; }
    ChartView* monthChart() const { return monthChart_; }

    void runStatistics() override;  // 统计(F2) of the tab in front
    void runOverview();
    void runToday();  // 今日统计(F3)
    void runDayList();
    void runMonthList();
    void printTab();   // 打印 of the tab in front
    void exportTab();  // 导出 of the list tab in front
    // A link's window opened with its inputs; afterwards the page is set up afresh.
    void openLink(const QString& className);

protected:
    void Activate() override;

private:
    QWidget* buildOverviewTab();
    QWidget* buildDayTab();
    QWidget* buildMonthTab();
    void tabChanged(int tab);
    void showChart(int tab, bool chart);
    void drawChart(int tab);

    QTabWidget* tabs_;
    PeriodBoxes overviewDates_, dayDates_;
    QComboBox* warehouse_;
    QLabel *periodLabel_, *nowLabel_;
    QHash<QString, QLabel*> figureLabels_;
    QList<QPair<QPushButton*, QString>> links_;
    YyfxFigures figures_;
    DataGrid *dayGrid_, *monthGrid_;
    // What the overview's figures and the two lists were last computed over: the overview's
    // period with the time it was run ("date3", "week"), each list's period.
    ReportHeading overviewHeading_, dayHeading_, monthHeading_;
    ChartView *dayChart_, *monthChart_;
    QStackedWidget* stacks_[3] = {};
    QRadioButton* chartRadios_[3] = {};
    QRadioButton* tableRadios_[3] = {};
    QComboBox* shows_[3] = {};
    QSpinBox *year1_, *month1_, *year2_, *month2_;
    bool activating_ = false;
};

extern TF_Yyfx* F_Yyfx;

}  // namespace jxc
