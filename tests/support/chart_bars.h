#pragma once
// What a chart shows, as a look at it finds it. ChartBars: one bar per category, its height
// as the bar series holds it and its colour as drawn (the chart rendered, the pixel in the
// middle of the bar). ChartPoints: the points of a line likewise, with the colour drawn where
// each lies. ChartTexts: every text shown in the chart's scene (titles, axis labels,
// category labels, values, legend), with where it lies.

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QXYSeries>
#include <cmath>

namespace jxc::test {

struct ChartBar {
    qreal value = 0;
    QColor colour;  // invalid where the bar is too low to show a colour (a bar of 0)
    QRectF rect;    // where the bar lies in the scene (the first figure's, side by side)
};

// The chart as it is drawn, in scene coordinates from the chart's top left corner.
inline QImage RenderedChart(const QChart* chart) {
    const QRectF area = chart->sceneBoundingRect();
    if (!chart->scene() || area.isEmpty()) return {};
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart->scene()->render(&painter, QRectF(image.rect()), area);
    return image;
}

// The bars of the chart's first bar series (of its first set when the sets stand side by
// side); empty without one. Colours need the chart laid out (shown, events processed).
inline QList<ChartBar> ChartBars(const QChart* chart) {
    auto* c = const_cast<QChart*>(chart);
    for (QAbstractSeries* s : chart->series()) {
        auto* series = qobject_cast<QAbstractBarSeries*>(s);
        if (!series || series->barSets().isEmpty()) continue;
        const QBarSet* set = series->barSets().first();
        const qreal width = series->barWidth() / series->count();
        const QImage image = RenderedChart(chart);
        const QPointF origin = chart->sceneBoundingRect().topLeft();
        QList<ChartBar> bars;
        for (int i = 0; i < set->count(); ++i) {
            ChartBar bar;
            bar.value = set->at(i);
            const qreal left = i - series->barWidth() / 2;
            bar.rect = QRectF(c->mapToScene(c->mapToPosition({left, bar.value}, series)),
                              c->mapToScene(c->mapToPosition({left + width, 0}, series)))
                           .normalized();
            // The pixel the middle of the bar lies in: a bar narrower than two pixels is
            // drawn on one column, which rounding the middle could miss.
            const QPointF m = bar.rect.center() - origin;
            const QPoint middle(int(std::floor(m.x())), int(std::floor(m.y())));
            if (bar.rect.height() >= 3 && image.rect().contains(middle))
                bar.colour = image.pixelColor(middle);
            bars.append(bar);
        }
        return bars;
    }
    return {};
}

struct ChartPoint {
    qreal value = 0;
    QPointF at;     // where the point lies in the scene
    QColor colour;  // as drawn there
};

// The points of the chart's first line series; empty without one. Colours need the chart
// laid out (shown, events processed).
inline QList<ChartPoint> ChartPoints(const QChart* chart) {
    auto* c = const_cast<QChart*>(chart);
    for (QAbstractSeries* s : chart->series()) {
        auto* series = qobject_cast<QXYSeries*>(s);
        if (!series) continue;
        const QImage image = RenderedChart(chart);
        const QPointF origin = chart->sceneBoundingRect().topLeft();
        QList<ChartPoint> points;
        for (const QPointF& p : series->points()) {
            ChartPoint point;
            point.value = p.y();
            point.at = c->mapToScene(c->mapToPosition(p, series));
            const QPointF m = point.at - origin;
            const QPoint pixel(int(std::floor(m.x())), int(std::floor(m.y())));
            if (image.rect().contains(pixel)) point.colour = image.pixelColor(pixel);
            points.append(point);
        }
        return points;
    }
    return {};
}

struct ChartText {
    QString text;
    QRectF rect;  // in the scene, turned texts as they stand
};

inline QList<ChartText> ChartTexts(const QChart* chart) {
    QList<ChartText> texts;
    if (!chart->scene()) return texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        QRectF rect = item->boundingRect();
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item)) {
            // Its document keeps a margin around the text.
            const qreal m = rich->document()->documentMargin();
            text = rich->toPlainText();
            rect.adjust(m, m, -m, -m);
        } else if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            text = plain->text();
        }
        if (!text.isEmpty()) texts.append({text, item->mapRectToScene(rect)});
    }
    return texts;
}

}  // namespace jxc::test
