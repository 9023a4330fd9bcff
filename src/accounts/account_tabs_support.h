#pragma once
// What the history tabs of the customer and supplier account windows build their grids,
// bars and prints with: columns from a table, grids over named queries, the button bar of
// a tab, the "contains" filter of a grid and the print of a grid's rows.

#include <QBoxLayout>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;

#include "datagrid.h"
#include "datamodule.h"
#include "report.h"

namespace jxc::account_tabs {

template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

inline QString ymd(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The period of two date boxes as the prints show it.
inline QString period(QDateEdit* a, QDateEdit* b) {
    return ymd(a->date()) + QStringLiteral("至") + ymd(b->date());
}

// A partner box: drops the punctuation "!" to "/", "?" and "@".
inline QLineEdit* searchBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setToolTip(QStringLiteral("回车键开始查询"));
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), box));
    return box;
}

inline const ColumnKind kMoney = ColumnKind::Money(2, QStringLiteral("￥,0.00;-￥,0.00"));

// A grid over a named query of the data module, emptied.
inline DataGrid* queryGrid(const QString& name, const QString& query) {
    auto* g = new DataGrid;
    g->setObjectName(name);
    F_DataModule->NamedQuery(query)->clear();
    g->setModel(F_DataModule->NamedQuery(query));
    return g;
}

struct Col {
    const char* field;
    const char* caption;
    int width;
    int kind;  // 0 text, 1 money, 2 quantity, 3 percent
    bool sum;
};

inline void addColumns(DataGrid* g, std::initializer_list<Col> cols) {
    for (const Col& c : cols) {
        const QString f = QLatin1String(c.field);
        if (c.kind == 1)
            g->addColumn(f, QString::fromUtf8(c.caption), c.width, kMoney);
        else if (c.kind == 2)
            g->addColumn(f, QString::fromUtf8(c.caption), c.width, ColumnKind::Quantity());
        else if (c.kind == 3)
            g->addColumn(f, QString::fromUtf8(c.caption), c.width, ColumnKind::Percent());
        else
            g->addColumn(f, QString::fromUtf8(c.caption), c.width);
        if (c.sum) g->setFooter(f, FooterItem::Sum());
    }
}

// The buttons of a tab in a row, each named by its name and the tab's number.
inline QList<QPushButton*> buttonBar(
    QBoxLayout* page, int tab, std::initializer_list<std::pair<const char*, const char*>> list) {
    auto* bar = new QHBoxLayout;
    QList<QPushButton*> out;
    for (const auto& [name, caption] : list) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name) + QString::number(tab));
        bar->addWidget(b);
        out << b;
    }
    bar->addStretch();
    page->addLayout(bar);
    return out;
}

// Which rows a grid's print takes: those its display filter lets through, or every row of
// its query whatever the filter.
enum class PrintedRows { Shown, Query };

// Prints the rows with the list template (nothing when there is no row to print).
inline void printRows(const ReportDataset& rows, const QString& title, const QString& subtitle,
                      QWidget* parent) {
    if (rows.rows.isEmpty()) return;
    Report report(QStringLiteral("list"));
    report.setVariable(QStringLiteral("title"), ReportText(title));
    report.setVariable(QStringLiteral("subtitle"), ReportText(subtitle));
    report.addDataset(QStringLiteral("rows"), rows);
    // A wide list goes across the page: upright, its codes and amounts would break in two.
    report.setLandscape(rows.columns.size() > 8);
    report.preview(parent);
}

// Prints the grid's rows with the list template (nothing when there is no row to print).
inline void printGrid(DataGrid* g, const QString& title, const QString& subtitle, QWidget* parent,
                      PrintedRows which = PrintedRows::Shown) {
    printRows(which == PrintedRows::Query ? g->queryPrintDataset() : g->printDataset(), title,
              subtitle, parent);
}

// The grid's rows whose fields contain the text, or all rows for an empty text.
inline void filterContains(DataGrid* g, const QStringList& fields, const QString& text) {
    if (text.isEmpty())
        g->clearFilter();
    else
        g->setFilter(GridFilter::anyContains(fields, text));
}

// The head of a period tab: the date pair with its preset menu ("..." btnDate<tab>), the
// partner box with its list button ("..." list) and the query button.
struct PeriodHead {
    QHBoxLayout* lay;
    QDateEdit *d1, *d2;
    QLineEdit* box;
    QPushButton* list;
};
struct PeriodHeadNames {
    int tab;
    QString d1, d2, box, list, query, dateCaption, partnerCaption;
};
// The preset menu, the query button and Enter in the box run the query.
PeriodHead MakePeriodHead(QWidget* owner, const PeriodHeadNames& names,
                          const std::function<void()>& run);

}  // namespace jxc::account_tabs
