#pragma once
// Reading grabbed widgets: how well what is drawn stands out from a colour, where its ink lies.

#include <QColor>
#include <QImage>
#include <QRect>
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

}  // namespace jxc::test
