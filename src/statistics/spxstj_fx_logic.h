#pragma once
// Single-goods sales analysis: one goods item's net sales of the year, the month and the
// day of a date, its shares in the sales of all goods and of its class, its cost, gross
// profit and margin; and its sold quantity per day or per month for the line charts.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "datamodule.h"

namespace jxc {

// One item of the analysis table: its figure for the year, the month and the day.
struct SalesAnalysisItem {
    int item = 0;  // 1 to 13
    QString note;  // "全部数量", ..., "销售成本(元)"
    std::array<double, 3> figures{};
};

// The thirteen items for goodsCode on date, in item order. The sales count by the date of
// their movement rows (sales rows with the customer return rows); the class scope is the goods
// whose class code begins with the item's; the unit cost is kc_cbj of the item's first stock row,
// its preset purchase price g_jj when it has none. An unknown goods code gives zeros for the item,
// its class and its cost. Nothing is written.
std::vector<SalesAnalysisItem> SalesAnalysis(const QString& goodsCode, const QDate& date);
// The items shown in the table: 5 to 13.
std::vector<SalesAnalysisItem> ShownAnalysisItems(const std::vector<SalesAnalysisItem>& all);

// Daily points (Q_ChartDpfx1): gl_kdrq, sl of the item's sales and return rows, by date.
QString AnalysisDailySql(const QString& goodsCode, const QString& from, const QString& to,
                         Params* params);
// Monthly points (Q_ChartDpfx2): kdrq ("yyyy-mm"), sl, months year1-month1 to year2-month2.
QString AnalysisMonthlySql(const QString& goodsCode, int year1, int month1, int year2, int month2,
                           Params* params);

}  // namespace jxc
