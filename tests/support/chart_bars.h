#pragma once
// The bars a chart shows, read from its bar series: one per category with its height and
// colour. A figure's bars may be dealt out over stacked sets of their own colour (each set
// 0 outside its own categories) or lie in one set; either way a category has one bar.

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QColor>
#include <QList>
#include <QStackedBarSeries>

namespace jxc::test {

struct ChartBar {
    qreal value = 0;
    QColor colour;  // invalid for a bar of height 0 among stacked sets (no set draws it)
};

// The bars of the chart's first bar series (of its first set when the sets stand side by
// side); empty without one.
inline QList<ChartBar> ChartBars(const QChart* chart) {
    for (QAbstractSeries* s : chart->series()) {
        auto* series = qobject_cast<QAbstractBarSeries*>(s);
        if (!series || series->barSets().isEmpty()) continue;
        const QList<QBarSet*> sets = series->barSets();
        QList<ChartBar> bars;
        if (!qobject_cast<QStackedBarSeries*>(series)) {
            for (int i = 0; i < sets.first()->count(); ++i)
                bars.append({sets.first()->at(i), sets.first()->color()});
            return bars;
        }
        for (int i = 0; i < sets.first()->count(); ++i) {
            ChartBar bar;
            for (QBarSet* set : sets) {
                if (set->at(i) == 0) continue;
                bar.value += set->at(i);
                bar.colour = set->color();
            }
            bars.append(bar);
        }
        return bars;
    }
    return {};
}

}  // namespace jxc::test
