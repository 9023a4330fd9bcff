#pragma once
// Reading grabbed widgets: how well what is drawn stands out from a colour, where its ink lies.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>
#include <utility>

#include "skins.h"

namespace jxc::test {

// The strongest contrast of any pixel of a rectangle of the image against a colour.
inline double StrongestContrast(const QImage& image, const QRect& rect, const QColor& against) {
    double best = 1;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = qMax(best, Skins::ContrastRatio(QColor::fromRgb(image.pixel(x, y)), against));
    return best;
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

}  // namespace jxc::test
