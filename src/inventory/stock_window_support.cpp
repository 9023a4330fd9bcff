/*
 * Supplies the stock windows with shared pieces: grids on named queries, filter boxes, a date
 * period, dialog buttons, export and list preview. A grid and its rows meet through the query
 * name: StockGrid binds the grid to that query's model, and OpenStockGrid later runs a statement
 * into it, so both calls have to be given the same name. The key and date-text helpers turn the
 * boxes into plain strings that a window can put into such a statement.
 */
#include "stock_window_support.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>

#include "basewindow.h"
#include "bill_window.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "datepresets_menu.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

namespace {}  // namespace

QSqlQueryModel* StockQueryModel(const char* queryName) {
    return F_DataModule->NamedQuery(QLatin1String(queryName));
}

DataGrid* StockGrid(const char* name, const char* queryName,
                    std::initializer_list<StockColumn> columns) {
    auto* g = new DataGrid;
    g->setObjectName(QLatin1String(name));
    // Emptied before binding, so rows left by an earlier statement under this name do not show up
    // in the new grid.
    StockQueryModel(queryName)->clear();
    g->setModel(StockQueryModel(queryName));
    for (const StockColumn& c : columns) {
        // Text is the fallback; a column marked Money or Quantity takes the format the bill
        // windows use.
        ColumnKind kind = ColumnKind::Text();
        if (c.kind == StockColumn::Money) kind = BillMoneyColumn();
        if (c.kind == StockColumn::Quantity) kind = BillQuantityColumn();
        // Field names are plain ASCII, but captions hold Chinese text, which has to be read as
        // UTF-8.
        g->addColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), c.width, kind);
    }
    return g;
}

void OpenStockQuery(const char* queryName, const QString& sql, const Params& params) {
    F_DataModule->OpenNamedQuery(QLatin1String(queryName), sql, params);
}

bool OpenStockGrid(DataGrid* grid, const char* queryName, const QString& sql,
                   const Params& params) {
    try {
        OpenStockQuery(queryName, sql, params);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), grid->window());
        return false;
    }
    // Reached only when the statement ran; after a DbError the selection is left as it was.
    SelectFirstRow(grid);
    return true;
}

QComboBox* AddWarehouseBox(QBoxLayout* lay, const QString& caption) {
    lay->addWidget(new QLabel(caption));
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("comCk"));
    lay->addWidget(box);
    return box;
}

void FillWarehouseBox(QComboBox* box) {
    FillKeyedCombo(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
    box->setCurrentIndex(0);
}

// No choice counts as the "all" item here, so the result is kExtraItemKey and not an empty string.
// FilterKey goes the other way and turns both cases into an empty string.
QString WarehouseKey(const QComboBox* box) {
    return box->currentIndex() < 0 ? kExtraItemKey : GetCxComboKey(box, box->currentIndex());
}

QString FilterKey(const QComboBox* box) {
    const QString key = box->currentIndex() < 0 ? QString() : bill_window::ComboKey(box);
    return key == kExtraItemKey ? QString() : key;
}

// On the 17th the period runs from the 1st to the 17th; on the 1st both boxes show the same day.
// The date is read once, so both ends belong to the same month even around midnight.
void PeriodBoxes::setThisMonth() const {
    const QDate today = QDate::currentDate();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
}

// Zero-padded with the year first, so these texts sort in date order when compared as strings.
QString PeriodBoxes::fromText() const {
    return from->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString PeriodBoxes::toText() const {
    return to->date().toString(QStringLiteral("yyyy-MM-dd"));
}

PeriodBoxes AddPeriodBoxes(QBoxLayout* lay, QWidget* owner, const QString& caption,
                           std::function<void()> onPreset) {
    PeriodBoxes p;
    p.from = bill_window::billDateEdit("tdate1");
    p.to = bill_window::billDateEdit("tdate2");
    lay->addWidget(new QLabel(caption));
    lay->addWidget(p.from);
    lay->addWidget(new QLabel(QStringLiteral("至")));
    lay->addWidget(p.to);
    // The lambda keeps its own copy of the two box pointers, because p is gone once this function
    // returns.
    QMenu* presets =
        MakeDatePresetMenu(owner, true, [p, onPreset = std::move(onPreset)](const DateRange& r) {
            p.from->setDate(r.from);
            p.to->setDate(r.to);
            // Called after both dates are set, so a query run from here sees the complete new
            // period.
            if (onPreset) onPreset();
        });
    bill_window::menuButton(lay, "btnDates", QStringLiteral("▼"), presets);
    return p;
}

// Only the exit button is connected here; the caller has to connect the returned button to its own
// confirm step.
QPushButton* AddOkExitButtons(QBoxLayout* lay, BaseWindow* dialog) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = bill_window::button(buttons, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* exit = bill_window::button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    lay->addLayout(buttons);
    dialog->setMainButton(ok);
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QString CurrentText(const DataGrid* grid, const char* field) {
    const int row = grid->currentRow();
    if (row < 0 || grid->rowCount() == 0) return QString();
    return ValueText(grid->value(row, QLatin1String(field)));
}

void ExportGrid(DataGrid* grid, bool emptyToo) {
    if (!emptyToo && grid->rowCount() == 0) return;
    grid->exportToXls();
}

void PreviewGridList(const DataGrid* grid, const QString& title, const QString& warehouse,
                     const QString& subtitle, bool landscape, QWidget* parent) {
    try {
        Report r(QStringLiteral("list"));
        r.setVariable(QStringLiteral("title"), ReportText(title));
        // The warehouse and subtitle variables are set only when there is text for them.
        if (!warehouse.isEmpty()) r.setVariable(QStringLiteral("ckName"), ReportText(warehouse));
        if (!subtitle.isEmpty()) r.setVariable(QStringLiteral("subtitle"), ReportText(subtitle));
        r.addDataset(QStringLiteral("rows"), grid->printDataset());
        r.setLandscape(landscape);
        r.preview(parent);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
    }
}

}  // namespace jxc
