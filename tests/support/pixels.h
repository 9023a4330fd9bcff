#pragma once
// Reading grabbed widgets: how well what is drawn stands out from a colour, where its ink lies.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "skins.h"

namespace jxc::test {

// The colour most pixels of an image have: the background behind what is drawn.
inline QColor Background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), best = it.key();
    return QColor::fromRgb(best);
}

// The pixel of a rectangle of the image that stands out most from a colour (the colour itself
// when none differs): the ink drawn on it.
inline QColor StrongestInk(const QImage& image, const QRect& rect, const QColor& against) {
    QColor ink = against;
    double best = 1;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (const double ratio = Skins::ContrastRatio(c, against); ratio > best)
                best = ratio, ink = c;
        }
    return ink;
}

// The strongest contrast of any pixel of a rectangle of the image against a colour.
inline double StrongestContrast(const QImage& image, const QRect& rect, const QColor& against) {
    return Skins::ContrastRatio(StrongestInk(image, rect, against), against);
}

// The first and last x of a rectangle of the image in which some pixel is ink: darker than
// gray, as text on a light ground is. {-1, -1} when there is none.
inline std::pair<int, int> InkSpan(const QImage& image, const QRect& rect, int gray = 128) {
    std::pair<int, int> span{-1, -1};
    const QRect r = rect.intersected(image.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < gray) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

// The ink drawn between two widgets side by side in one parent (the "至" between the boxes
// of a range), grabbed as the parent shows it at the height of the first: how far it starts
// after the first widget's right edge and how far it ends before the second's left edge.
// Nothing when the second does not stand right of the first or nothing is drawn between.
struct InkGaps {
    int afterFirst, beforeSecond;
};
inline std::optional<InkGaps> InkBetween(QWidget* first, QWidget* second) {
    QWidget* row = first->parentWidget();
    const QRect b = first->geometry();
    const QRect a = second->geometry();
    if (second->parentWidget() != row || a.left() <= b.right() + 1) return std::nullopt;
    const QImage gap =
        row->grab(QRect(b.right() + 1, b.top(), a.left() - b.right() - 1, b.height())).toImage();
    const auto [from, to] = InkSpan(gap, gap.rect());
    if (from < 0) return std::nullopt;
    return InkGaps{from, gap.width() - 1 - to};
}

// Whether a rectangle of the image (a button, its border left out) holds an arrow: ink, the
// pixels standing out from the button's fill by 1.5:1 or more, in rows next to one
// another whose ink grows from the tip to the base (a pixel of smoothing aside), the base
// wider than the tip and narrower than the rectangle. A line across the button, or one along
// it, is no arrow.
inline bool HasArrow(const QImage& image, const QRect& rect, bool pointsUp) {
    const QImage part = image.copy(rect.adjusted(2, 2, -2, -2));
    // The button's fill, read on the part's edges (a fill may shade from top to bottom).
    QImage edges(2 * (part.width() + part.height()), 1, QImage::Format_RGB32);
    int i = 0;
    for (int x = 0; x < part.width(); ++x) {
        edges.setPixel(i++, 0, part.pixel(x, 0));
        edges.setPixel(i++, 0, part.pixel(x, part.height() - 1));
    }
    for (int y = 0; y < part.height(); ++y) {
        edges.setPixel(i++, 0, part.pixel(0, y));
        edges.setPixel(i++, 0, part.pixel(part.width() - 1, y));
    }
    const QColor background = Background(edges);
    QList<int> widths;  // of the rows with ink, top to bottom
    int lastRow = -1;
    for (int y = 0; y < part.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < part.width(); ++x)
            if (Skins::ContrastRatio(QColor::fromRgb(part.pixel(x, y)), background) >= 1.5) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        if (lastRow >= 0 && y != lastRow + 1) return false;
        widths << right - left + 1;
        lastRow = y;
    }
    if (widths.size() < 2) return false;
    if (!pointsUp) std::reverse(widths.begin(), widths.end());
    for (qsizetype i = 1; i < widths.size(); ++i)
        if (widths[i] + 1 < widths[i - 1]) return false;
    return widths.last() > widths.first() + 1 && widths.last() < part.width();
}

}  // namespace jxc::test
