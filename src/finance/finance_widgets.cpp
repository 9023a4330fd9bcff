/*
 * Small building blocks shared by the finance windows: saving with error messages, filling account
 * and handler boxes, the period row with its preset menu, date texts, and previewing a chosen part
 * of a grid. The functions keep no state of their own; they work on the widgets handed to them or
 * create new ones for the caller to place.
 */
#include "finance_widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "basewindow.h"
#include "datagrid.h"
#include "datepresets_menu.h"
#include "dberror.h"
#include "keyedcombo.h"
#include "prompt.h"
#include "report.h"

namespace jxc::finance_widgets {

// save returns an empty text on success or the reason for a refusal. A refusal is shown as
// information and a DbError as an error, and both give false, so the caller can keep the dialog
// open. Other exceptions pass through.
bool Saved(BaseWindow* dialog, const std::function<QString()>& save) {
    QString refusal;
    try {
        refusal = save();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), dialog);
        return false;
    }
    if (refusal.isEmpty()) return true;
    Prompt::Info(refusal, dialog);
    return false;
}

void FillAccounts(QComboBox* box) {
    FillKeyedComboItems(box, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                        QStringLiteral("yh_sn"), QStringLiteral("id"));
    // Selects the first entry, or nothing at all when the table gave no rows.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void FillHandlers(QComboBox* box, const QString& firstItem) {
    // The condition leaves out users with an empty name, and those with a null name too, since
    // null<>'' is not true in SQL.
    FillKeyedComboWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"),
                        QStringLiteral("where u_name<>''"), firstItem);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void RefuseQuoteCharacters(QLineEdit* edit) {
    // The range from ! to / covers both quote marks, %, &, brackets, comma, minus and dot; ? and @
    // are refused as well, while letters, digits and Chinese text pass. The validator checks
    // typing only: text set by code is not held back. It belongs to the edit and is deleted with
    // it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), edit));
}

// The row comes back without a parent, so the caller has to put it into a window's layout, which
// then takes over the widgets. query runs after a preset is chosen; changing a date by hand does
// not trigger it here.
QHBoxLayout* PeriodRow(QWidget* owner, QDateEdit** date1, QDateEdit** date2,
                       std::function<void()> query) {
    auto* row = new QHBoxLayout;
    const auto dateEdit = [](const char* name) {
        auto* e = new QDateEdit;
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setCalendarPopup(true);
        return e;
    };
    *date1 = dateEdit("tdate1");
    *date2 = dateEdit("tdate2");
    auto* preset = new QPushButton(QStringLiteral("▼"));
    preset->setObjectName(QStringLiteral("btnDate"));
    preset->setFixedWidth(28);
    // The menu's handler outlives this call, so it captures the edits themselves and not date1 and
    // date2, which point at variables of the caller.
    QDateEdit* d1 = *date1;
    QDateEdit* d2 = *date2;
    QMenu* menu = MakeDatePresetMenu(owner, true, [d1, d2, query](const DateRange& r) {
        d1->setDate(r.from);
        d2->setDate(r.to);
        // Runs once, after both dates are set, so no query sees a half-changed period.
        query();
    });
    menu->setObjectName(QStringLiteral("PopupMenuDate"));
    QObject::connect(preset, &QPushButton::clicked, owner, [preset, menu] {
        menu->popup(preset->mapToGlobal(QPoint(0, preset->height())));
    });
    row->addWidget(new QLabel(QStringLiteral("查询日期：")));
    row->addWidget(d1);
    row->addWidget(preset);
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(d2);
    return row;
}

QString DetailsHeading(const QString& name, const QString& whenNone) {
    // "现金" gives "[现金]明细".
    return name.isEmpty() ? whenNone : QStringLiteral("[") + name + QStringLiteral("]明细");
}

ColumnKind YuanColumn() {
    return ColumnKind::Money(2, QStringLiteral("￥,0.00"));
}

QString DateText(const QDateEdit* edit) {
    // The month and day have two digits, so the result compares correctly as text with stored
    // dates.
    return edit->date().toString(QStringLiteral("yyyy-MM-dd")).trimmed();
}

void SetThisMonth(QDateEdit* date1, QDateEdit* date2) {
    // Today is read once, so both dates come from the same day even around midnight.
    const QDate today = QDate::currentDate();
    date1->setDate(QDate(today.year(), today.month(), 1));
    date2->setDate(today);
}

void PreviewGridList(DataGrid* grid, const QStringList& captions,
                     const QList<QPair<QString, QString>>& variables, QWidget* parent) {
    const ReportDataset all = grid->printDataset();
    ReportDataset ds;
    ds.moneyColumns = all.moneyColumns;
    ds.sumColumns = all.sumColumns;
    QList<int> picked;
    for (const QString& caption : captions) {
        const int i = int(all.captions.indexOf(caption));
        // A caption the grid does not have is skipped, and the report simply lacks that column.
        if (i < 0) continue;
        picked << i;
        ds.columns << all.columns.value(i);
        ds.captions << caption;
        // The footer's total as the grid shows it ("￥200.00"): the printed cells cannot be
        // summed again.
        ds.totals << all.totals.value(i);
    }
    for (const QStringList& row : all.rows) {
        QStringList cells;
        // Uses the same picked indexes as the headings, so cells stay under their captions in the
        // order asked for; a row that is too short gives an empty cell.
        for (int i : picked) cells << row.value(i);
        ds.rows << cells;
    }
    Report report(QStringLiteral("list"));
    for (const auto& [name, value] : variables) report.setVariable(name, ReportText(value));
    report.addDataset(QStringLiteral("rows"), ds);
    report.preview(parent);
}

}  // namespace jxc::finance_widgets
