#pragma once
// What the finance windows build alike: the account and handler boxes, the period row
// with its date-preset menu, the amount columns and a list print over a grid's columns.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "datagrid_formats.h"

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace jxc {

class DataGrid;
struct DateRange;

class BaseWindow;

namespace finance_widgets {

// Runs a save that returns its refusal: a refusal or a database failure is shown over the
// dialog, which keeps its fields (false); true when saved.
bool Saved(BaseWindow* dialog, const std::function<QString()>& save);

// Every account name by id, the first selected.
void FillAccounts(QComboBox* box);
// Every employee with a name by id (keyed by u_sn), after firstItem (key "-1") when given;
// the first item selected.
void FillHandlers(QComboBox* box, const QString& firstItem = {});

// A free-text field that drops, as they are typed, the characters "!" to "/", "?" and "@".
void RefuseQuoteCharacters(QLineEdit* edit);

// "查询日期：" date1, the preset button, "至", date2; each preset sets both dates and runs
// the query.
QHBoxLayout* PeriodRow(QWidget* owner, QDateEdit** date1, QDateEdit** date2,
                       std::function<void()> query);
// The period as text from the two fields, trimmed.
QString DateText(const QDateEdit* edit);
// Sets the two fields to the first day of the current month and today.
void SetThisMonth(QDateEdit* date1, QDateEdit* date2);

// The heading over a list of entries: "[" + name + "]明细" for the account or type they are
// of, or whenNone while there is none to name (never an empty "[]明细").
QString DetailsHeading(const QString& name, const QString& whenNone = {});

// How the finance grids show amounts: "￥18,500.00".
ColumnKind YuanColumn();

// A list print of the grid's rows under its captions in the given order (captions not on
// the grid are left out) with the variables given, each handed in quoted.
void PreviewGridList(DataGrid* grid, const QStringList& captions,
                     const QList<QPair<QString, QString>>& variables, QWidget* parent);

}  // namespace finance_widgets
}  // namespace jxc
