#pragma once
// Small helpers the account windows build their controls with: a widget given its object
// name (the name tests find it by), a named push button added to a layout, the detail pages
// under both account windows' document lists, and the first steps both account windows take
// each time they are shown.

#include <QBoxLayout>
#include <QDate>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTabWidget>

#include "datagrid.h"

namespace jxc::account_widgets {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

inline QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    lay->addWidget(b);
    return b;
}

// The pages under a document list: the goods of the selected bill and the money paid or
// received with it. A bill often has three lines, or its money and two later payments: each
// page shows three rows whole.
inline void AddDetailPages(QTabWidget* details, DataGrid* goods, DataGrid* money,
                           const QString& moneyCaption) {
    for (DataGrid* g : {goods, money}) g->setMinimumRows(3);
    details->addTab(goods, QStringLiteral("单据的商品信息"));
    details->addTab(money, moneyCaption);
}

// The deletion of a row of the money page: a button at the pages' corner, shown while that
// page is in front, and the same action in the page's menu of the right mouse button.
inline QPushButton* AddPaneDeletion(QTabWidget* details, DataGrid* money, const char* name,
                                    const QString& text, const QString& menuText) {
    auto* b = named(new QPushButton(text), name);
    details->setCornerWidget(b, Qt::TopRightCorner);
    b->setVisible(false);
    QObject::connect(details, &QTabWidget::currentChanged, b,
                     [details, money, b] { b->setVisible(details->currentWidget() == money); });
    auto* menu = new QMenu(money);
    menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    menu->addAction(menuText, b, &QPushButton::click);
    money->setContextMenu(menu);
    return b;
}

// The money page's row the deletion acts on until the clerk picks another: its first
// collection or payment (a number of that prefix), else its first row.
inline void PickFirstPayRow(DataGrid* money, const QString& prefix) {
    for (int row : money->visibleRows())
        if (money->value(row, QStringLiteral("djh")).toString().startsWith(prefix)) {
            money->setCurrentRow(row);
            return;
        }
    if (money->rowCount() > 0) money->setCurrentRow(money->firstRow());
}

// Each showing starts on the first tab with the range of the current month and the goods
// of the selected bill in front, whatever tab and page the window was closed on.
inline void StartOnFirstTab(QTabWidget* pages, QTabWidget* details, QDateEdit* from,
                            QDateEdit* to) {
    const QDate today = QDate::currentDate();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
    pages->setCurrentIndex(0);
    details->setCurrentIndex(0);
}

}  // namespace jxc::account_widgets
