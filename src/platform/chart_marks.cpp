#include "chart_marks.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QPainter>
#include <cmath>

namespace jxc {

namespace {
constexpr qreal kPad = 4;  // between a text and what it labels, and between texts
constexpr qreal kTurned = -90;

// The bounds of a text once placed (turned texts read from bottom to top).
QRectF Placed(const QGraphicsSimpleTextItem* item) {
    return item->mapRectToParent(item->boundingRect());
}
}  // namespace

ChartMarks::ChartMarks(QChart* chart)
    : QGraphicsItem(chart), chart_(chart), baseMargins_(chart->margins()) {
    // Over the bars and lines of the series, under the legend.
    setZValue(chart->legend()->zValue() - 0.5);
    setAcceptedMouseButtons(Qt::NoButton);
}

QColor ChartMarks::BarColour(int index) {
    // Hues a golden angle apart: neighbours always differ, and however many bars there
    // are, none takes the colour of another.
    const double hue = std::fmod(0.58 + index * 0.618033988749895, 1.0);
    return QColor::fromHsvF(float(hue), 0.62f, 0.92f);
}

QString ChartMarks::ValueText(qreal value) {
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

void ChartMarks::setContent(const ChartMarksContent& content) {
    content_ = content;
    relayout();
}

void ChartMarks::clear() {
    content_ = {};
    removeMarks();
    update();
}

void ChartMarks::removeMarks() {
    qDeleteAll(texts_);
    texts_.clear();
    bars_.clear();
    points_.clear();
}

QPointF ChartMarks::at(qreal category, qreal value) const {
    return chart_->mapToPosition(QPointF(category, value), content_.series);
}

QGraphicsSimpleTextItem* ChartMarks::text(const QString& s) {
    auto* item = new QGraphicsSimpleTextItem(s, this);
    item->setFont(content_.font);
    item->setBrush(content_.textBrush);
    texts_ << item;
    return item;
}

void ChartMarks::relayout() {
    removeMarks();
    const QRectF rect = chart_->rect();
    if (rect != rect_) {
        prepareGeometryChange();
        rect_ = rect;
    }
    const QRectF plot = chart_->plotArea();
    if (content_.series && !content_.labels.isEmpty() && plot.width() > 0 && plot.height() > 0) {
        if (content_.ownColours && !content_.values.isEmpty()) {
            const QList<qreal>& values = content_.values.first();
            const qreal half = content_.barWidth / 2;
            // A point on the plot's edge (a value at the axis' end) is still a point.
            const QRectF onPlot = plot.adjusted(-1, -1, 1, 1);
            for (int i = 0; i < values.size(); ++i) {
                if (!std::isfinite(values[i])) continue;
                if (content_.points) {
                    const QPointF point = at(i, values[i]);
                    if (onPlot.contains(point)) points_.append({point, BarColour(i)});
                    continue;
                }
                if (values[i] == 0) continue;
                const QRectF bar =
                    QRectF(at(i - half, values[i]), at(i + half, 0)).normalized() & plot;
                if (!bar.isEmpty()) bars_.append({bar, BarColour(i)});
            }
        }
        placeCategoryLabels(plot);
        if (content_.showValues) placeValues(plot);
    } else {
        placeCategoryLabels(QRectF());
    }
    update();
}

void ChartMarks::placeCategoryLabels(const QRectF& plot) {
    const QFontMetricsF fm(content_.font);
    qreal room = 0;
    const int n = int(content_.labels.size());
    if (plot.isValid() && n > 0) {
        const qreal slot = plot.width() / n;
        qreal widest = 0;
        for (const QString& label : content_.labels)
            widest = qMax(widest, fm.horizontalAdvance(label));
        // Side by side when every label fits its category; else turned, each in a strip
        // the height of a line, and only every n-th where a category is narrower still.
        // A turned label longer than a quarter of the chart's height is shortened.
        const bool turned = widest + kPad > slot;
        const int step = turned ? qMax(1, int(std::ceil((fm.height() + kPad) / slot))) : 1;
        const qreal longest = turned ? qMin(widest, qMax(fm.height(), rect_.height() / 4)) : 0;
        // A turned label starts where it clears the value axis' labels beside the plot.
        int first = 0;
        while (turned && first < n - 1 && at(first, 0).x() - fm.height() / 2 < plot.left()) ++first;
        for (int i = first; i < n; i += step) {
            const QString label = turned
                                      ? fm.elidedText(content_.labels[i], Qt::ElideRight, longest)
                                      : content_.labels[i];
            if (label.isEmpty()) continue;
            QGraphicsSimpleTextItem* item = text(label);
            const QRectF box = item->boundingRect();
            const qreal x = at(i, 0).x();
            if (turned) {
                item->setRotation(kTurned);
                item->setPos(x - box.height() / 2, plot.bottom() + kPad + box.width());
            } else {
                item->setPos(qMax(0.0, x - box.width() / 2), plot.bottom() + kPad);
            }
            room = qMax(room, Placed(item).bottom() - plot.bottom());
        }
    }
    // The room below the plot: the chart's margin grows by what the labels take.
    QMarginsF margins = baseMargins_;
    margins.setBottom(baseMargins_.bottom() + std::ceil(room));
    if (margins.toMargins() != chart_->margins()) chart_->setMargins(margins.toMargins());
}

void ChartMarks::placeValues(const QRectF& plot) {
    const int figures = int(content_.values.size());
    const int n = int(content_.labels.size());
    if (figures == 0) return;
    const QFontMetricsF fm(content_.font);
    // Each bar's value stays within the width the bar has among its neighbours: written
    // across where every value fits so, turned where only a line's height fits, else not.
    // A point's value likewise within its category.
    const qreal slot = plot.width() / (qreal(n) * figures);
    qreal widest = 0;
    for (const QList<qreal>& values : content_.values)
        for (qreal v : values) widest = qMax(widest, fm.horizontalAdvance(ValueText(v)));
    const bool turned = widest + kPad > slot;
    if (turned && fm.height() + kPad > slot) return;
    const qreal part = content_.barWidth / figures;
    // Clear of the bar's end, or of the point's mark.
    const qreal gap = content_.points ? kPointRadius + kPad / 2 : kPad / 2;
    for (int f = 0; f < figures; ++f) {
        const QList<qreal>& values = content_.values[f];
        for (int i = 0; i < values.size() && i < n; ++i) {
            const qreal v = values[i];
            // A bar of 0 has no end to write at; a point of 0 is a point.
            if (!std::isfinite(v) || (v == 0 && !content_.points)) continue;
            const qreal centre = content_.points ? i : i - content_.barWidth / 2 + (f + 0.5) * part;
            const QPointF end = at(centre, v);
            const QString s = ValueText(v);
            const qreal w = fm.horizontalAdvance(s);
            const qreal h = fm.height();
            // Outside the end of the bar: above it, or below a bar that goes down. A point's
            // value goes to the other side where its own has no room.
            const QSizeF size = turned ? QSizeF(h, w) : QSizeF(w, h);
            const qreal left = end.x() - size.width() / 2;
            const QRectF above(left, end.y() - gap - size.height(), size.width(), size.height());
            const QRectF below(left, end.y() + gap, size.width(), size.height());
            QRectF box = v >= 0 ? above : below;
            if (content_.points && !plot.contains(box)) box = v >= 0 ? below : above;
            if (!plot.contains(box)) continue;
            QGraphicsSimpleTextItem* item = text(s);
            if (turned) {
                item->setRotation(kTurned);
                item->setPos(box.left(), box.bottom());
            } else {
                item->setPos(box.topLeft());
            }
        }
    }
}

QRectF ChartMarks::boundingRect() const {
    return rect_;
}

void ChartMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (bars_.isEmpty() && points_.isEmpty()) return;
    painter->save();
    // Bars on whole pixels: a narrow bar keeps its colour rather than a blend.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [bar, colour] : bars_) {
        // A border only where the bar is wide enough to show its colour inside it.
        painter->setPen(bar.width() >= 4 ? QPen(colour.darker(130), 0) : QPen(Qt::NoPen));
        painter->setBrush(colour);
        painter->drawRect(bar);
    }
    // Points as round marks over the line, each ringed in a darker shade of its colour so
    // that a light colour still stands out from the ground.
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [point, colour] : points_) {
        painter->setPen(QPen(colour.darker(150), 1));
        painter->setBrush(colour);
        painter->drawEllipse(point, kPointRadius, kPointRadius);
    }
    painter->restore();
}

}  // namespace jxc
