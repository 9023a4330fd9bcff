#pragma once
// What a chart shows against what a chart drawing the same afresh shows: every visible item
// of its scene by its kind and text (titles, axis labels, grid and axis lines, series,
// marks, legend). A chart that keeps items of an earlier drawing shows more.

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QStringList>
#include <typeinfo>

#include "charts.h"

namespace jxc::test {

// The visible items of the chart's scene, each as its kind and its text, sorted.
inline QStringList ShownChartItems(const QChart* chart) {
    QStringList items;
    if (!chart->scene()) return items;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = plain->text();
        items << QString::fromLatin1(typeid(*item).name()) + QLatin1Char(' ') + text;
    }
    items.sort();
    return items;
}

// The items the view shows that a view drawing the same model with the same options at the
// same size does not ("+ item"), and those it lacks ("- item"); empty when the view shows its
// present drawing only. The view must be shown and laid out.
inline QStringList ChartDrawingDifference(const ChartView* view) {
    ChartView fresh(view->kind(), view->model(), view->labelColumn(), view->valueColumns(),
                    view->options());
    fresh.setAttribute(Qt::WA_DontShowOnScreen);
    fresh.resize(view->size());
    fresh.show();  // laid out as it shows
    QStringList shown = ShownChartItems(view->chart());
    QStringList drawn = ShownChartItems(fresh.chart());
    QStringList difference;
    for (const QString& item : std::as_const(shown))
        if (!drawn.removeOne(item)) difference << QStringLiteral("+ ") + item;
    for (const QString& item : std::as_const(drawn)) difference << QStringLiteral("- ") + item;
    return difference;
}

}  // namespace jxc::test
