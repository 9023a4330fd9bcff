#pragma once
// The grids and list prints the bill queries share: grids on the data module's named
// queries, their columns, and a grid's list previewed with its title and period.

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>

#include "bill_posting_logic.h"
#include "report.h"

class QSqlQueryModel;
class QWidget;

namespace jxc {

class DataGrid;

QSqlQueryModel* QueryModel(const char* queryName);
// A grid on a named query; a model left from an earlier account set is not read while
// binding.
DataGrid* NamedQueryGrid(const char* name, const char* queryName);

struct QueryColumn {
    const char* field;
    const char* caption;
    int width;
    enum { Text, Money, Quantity, Percent } kind;
};
void AddQueryColumns(DataGrid* grid, std::initializer_list<QueryColumn> columns);
// The footer of a list: a count under the first column with its caption ("单据合计："),
// and the sums of the fields named.
void AddSumFooters(DataGrid* grid, const char* countCaption,
                   std::initializer_list<const char*> sums);
// The bill view's list of posted bills in a bill query: number, date, partner,
// warehouse, due, paid, owed ("wfje"), discount, type ("gtype", red on a bill returned as
// a whole), paper number, handler, operator and note, with the count and sums below.
struct PostedBillColumns {
    const char* gridName;      // "gridJhd"
    const char* queryName;     // "Q_Jhd"
    const char* no;            // "j_sn"
    const char* date;          // "j_jhrq"
    const char* partner;       // "ghs_name"
    const char* partnerTitle;  // "供货商名称"
    const char* due;           // "j_yfje"
    const char* dueTitle;      // "应付金额"
    const char* paid;          // "j_sfje"
    const char* paidTitle;     // "实付金额"
    const char* discount;      // "j_yhje"
    const char* paperNo;       // "j_sn2"
    const char* note;          // "j_note"
    const char* returnedMark;  // "j_th"
    const char* billWord;      // the bill in the tooltip: "采购单"
};
DataGrid* PostedBillsGrid(const PostedBillColumns& c);
// The lines of the current bill: goods, model, colour, unit, price, quantity and amount
// (the line table's price, quantity and amount columns), with "品种合计：" and the sums.
DataGrid* PostedBillLinesGrid(const char* gridName, const char* queryName, const char* price,
                              const char* qty, const char* amount);
// The bill view of a return query tab: number, date, partner, warehouse, yfje, sfje,
// wfje, yhje, type, handler, operator and note, with "单据合计：" and the sums; and the
// current return's lines (number, goods, model, colour, unit, th_dj, th_sl, th_zje)
// with the count under countCaption and the sums.
DataGrid* ReturnBillsGrid(const char* gridName, const char* queryName, const char* date,
                          const char* partner, const char* partnerTitle);
DataGrid* ReturnLinesGrid(const char* gridName, const char* queryName, const char* countCaption);
// The goods summary's columns: goods code and name, unit, quantity sl, amount zje,
// stock, model, colour, maker and note.
void AddGoodsSummaryColumns(DataGrid* grid);

// The list report of a grid: its rows (numbered under "序号" when numbered) under the title,
// headed with the query that filled them (its period and its other texts, see ReportHeading).
Report PeriodListReport(const char* title, const ReportHeading& heading, const DataGrid* grid,
                        bool numbered = false);

// A posted bill shown: its header read by readHeader (a database error shown, nothing
// for a bill without number), then show (its preview or print); the print lines' query
// closed after.
void ShowPostedBill(const std::function<BillHeader()>& readHeader,
                    const std::function<void(const BillHeader&)>& show, QWidget* parent);

}  // namespace jxc
