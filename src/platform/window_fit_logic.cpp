/*
 * Clamps a window's size and place; the lower bound is applied last, so it wins when both bounds
 * cannot hold.
 */
#include "window_fit_logic.h"

namespace jxc {

QSize OpeningSize(const QSize& wanted, const QSize& least, const QSize& room) {
    return wanted.boundedTo(room).expandedTo(least);
}

QPoint FramePlace(const QPoint& at, const QSize& outer, const QRect& area) {
    return {qMax(area.left(), qMin(at.x(), area.right() + 1 - outer.width())),
            qMax(area.top(), qMin(at.y(), area.bottom() + 1 - outer.height()))};
}

}  // namespace jxc
