#pragma once
// Reading grabbed widgets: how well what is drawn stands out from a colour.

#include <QColor>
#include <QImage>
#include <QRect>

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

}  // namespace jxc::test
