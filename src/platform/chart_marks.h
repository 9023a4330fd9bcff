#pragma once
// What the chart layer draws itself over a Qt chart's plot: the bars of a chart of one
// figure, each in a colour of its own (a Qt bar set has one colour, and a set per colour
// multiplies the items Qt lays out), or the points of a line of one figure likewise; the
// values that fit above their bars or beside their points; and the
// category labels along the bottom, turned and thinned out to every n-th where they do not
// fit side by side (Qt writes every label into its category and shortens it to "..."
// where it does not fit, and writes every value, one over the other). The text items are
// children of this item, so that what shows is what a look at the scene finds.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QStringList>

class QAbstractSeries;
class QChart;
class QGraphicsSimpleTextItem;

namespace jxc {

struct ChartMarksContent {
    QStringList labels;                 // one per category, in the order of the categories
    QList<QList<qreal>> values;         // per figure, one per category: bar heights or points
    bool ownColours = false;            // one figure whose bars these marks draw, each its colour
    bool points = false;                // the values are the points of a line, not bars
    bool showValues = false;            // each value above its bar (beside its point) where it fits
    qreal barWidth = 0.5;               // share of a category's width its bars take together
    QAbstractSeries* series = nullptr;  // maps categories and values onto the plot
    QFont font;                         // of the labels and the values
    QBrush textBrush;
};

class ChartMarks : public QGraphicsItem {
public:
    // Lies over the chart's series, below its legend; the chart owns it.
    explicit ChartMarks(QChart* chart);

    void setContent(const ChartMarksContent& content);
    // Forgets the content (its series are going) without touching the chart's layout.
    void clear();
    // Places bars and texts for the chart's present plot area; reserves the room the
    // category labels need below the plot.
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The colour of the bar (or point) of the given category in a chart of one figure.
    static QColor BarColour(int index);
    // The radius of a point's mark.
    static constexpr qreal kPointRadius = 4.5;
    // A value as written above its bar: at most two decimals, no trailing zeros.
    static QString ValueText(qreal value);

private:
    void removeMarks();
    QGraphicsSimpleTextItem* text(const QString& s);
    void placeCategoryLabels(const QRectF& plot);
    void placeValues(const QRectF& plot);
    QPointF at(qreal category, qreal value) const;

    QChart* chart_;
    QMarginsF baseMargins_;
    ChartMarksContent content_;
    QRectF rect_;
    QList<QPair<QRectF, QColor>> bars_;
    QList<QPair<QPointF, QColor>> points_;
    QList<QGraphicsSimpleTextItem*> texts_;
};

}  // namespace jxc
