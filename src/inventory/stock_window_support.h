#pragma once
// What the stock windows share: grids on the data module's named queries with their
// columns, the warehouse box, the export of a grid and the list print of a grid.

#include <QString>
#include <functional>
#include <initializer_list>

#include "datamodule.h"

class QBoxLayout;
class QComboBox;
class QPushButton;
class QDateEdit;
class QSqlQueryModel;
class QWidget;

namespace jxc {

class BaseWindow;
class DataGrid;

struct StockColumn {
    const char* field;
    const char* caption;
    int width;
    enum { Text, Money, Quantity } kind;
};

// A read-only grid on the named query with those columns.
DataGrid* StockGrid(const char* name, const char* queryName,
                    std::initializer_list<StockColumn> columns);
// Runs the statement into the named query.
void OpenStockQuery(const char* queryName, const QString& sql, const Params& params = {});
QSqlQueryModel* StockQueryModel(const char* queryName);
// Runs the statement into the grid's named query and makes its first row current, as the
// row the window's actions work on until the user picks another. A database error is
// shown over the grid's window (false then).
bool OpenStockGrid(DataGrid* grid, const char* queryName, const QString& sql,
                   const Params& params = {});

// The caption and the warehouse box "comCk" (filled by FillWarehouseBox).
QComboBox* AddWarehouseBox(QBoxLayout* lay, const QString& caption);
// "所有仓库" (key "-1") and every warehouse by id; the first item chosen.
void FillWarehouseBox(QComboBox* box);
QString WarehouseKey(const QComboBox* box);
// A filter box's key: empty for its "所有..." item (key "-1") and without a choice.
QString FilterKey(const QComboBox* box);

// A period of a query: the caption, the from-date "tdate1", "至", the to-date "tdate2" and
// the button "btnDates" dropping down the date presets; a preset sets both dates and calls
// back (to run the query).
struct PeriodBoxes {
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    // The first day of the current month to today.
    void setThisMonth() const;
    QString fromText() const;  // "yyyy-MM-dd"
    QString toText() const;
};
PeriodBoxes AddPeriodBoxes(QBoxLayout* lay, QWidget* owner, const QString& caption,
                           std::function<void()> onPreset);

// The row of "确定(F5)" ("btnOk", F5 presses it) and "退出(Esc)" ("btnExit", closing the
// dialog unchanged) at the foot of a dialog; returns "确定(F5)" for the dialog's confirm.
QPushButton* AddOkExitButtons(QBoxLayout* lay, BaseWindow* dialog);

// The text of a cell of the grid's current row (empty without rows).
QString CurrentText(const DataGrid* grid, const char* field);

// "导出": the grid to an Excel 97-2003 file chosen in a save dialog (nothing when empty
// and emptyToo is false).
void ExportGrid(DataGrid* grid, bool emptyToo = false);
// The grid's rows previewed as a list with its title, the warehouse name and a subtitle.
void PreviewGridList(const DataGrid* grid, const QString& title, const QString& warehouse,
                     const QString& subtitle, bool landscape, QWidget* parent);

}  // namespace jxc
