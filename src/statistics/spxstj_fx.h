#pragma once
// TF_Spxstj_Fx "单品分析": one goods item's sales of this year, this month and today with
// its shares, cost and gross profit, worked out afresh at each showing; and its sold
// quantity per day or per month as a line chart. The sales statistics window sets the
// goods item (currentGoodsCode and the name) before showing it.

#include <QDate>

#include "basewindow.h"

class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;

namespace jxc {

class ChartView;
class DataGrid;

class TF_Spxstj_Fx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxstj_Fx(QWidget* parent = nullptr);

    // currentGoodsCode and the name beside "商品名称：".
    void setGoods(const QString& code, const QString& name);
    // The table worked out for the date (the showing uses today).
    void computeTable(const QDate& date);
    void showDaily();    // 按日分析: this month to today, then the run
    void showMonthly();  // 按月分析: January to December of this year, then the run
    void runDaily();
    void runMonthly();

    QTabWidget* pages() const { return pages_; }
    DataGrid* table() const { return table_; }
    ChartView* dailyChart() const { return dayChart_; }
    ChartView* monthlyChart() const { return monthChart_; }
    QDateEdit* dailyFrom() const { return day1_; }
    QDateEdit* dailyTo() const { return day2_; }
    QSpinBox* const* monthSpins() const { return spins_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    QLabel* name_;
    QTabWidget* pages_;
    QStandardItemModel* model_;
    DataGrid* table_;
    QRadioButton *byDay_, *byMonth_;
    QWidget *dayPanel_, *monthPanel_;
    QDateEdit *day1_, *day2_;
    QSpinBox* spins_[4];
    ChartView *dayChart_, *monthChart_;
};

extern TF_Spxstj_Fx* F_Spxstj_Fx;

}  // namespace jxc
