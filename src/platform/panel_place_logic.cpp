/*
 * Pure integer geometry with no state of its own. QRect::bottom() is the last row inside the
 * rectangle, so the edge past it is written as bottom() + 1 throughout.
 */
#include "panel_place_logic.h"

#include <QtGlobal>

namespace jxc {

namespace {
// The gap between a box and the panel that hangs from it.
constexpr int kGap = 2;
}  // namespace

QRect PanelPlace(PanelSide side, const QRect& area, const QSize& wanted, const QRect& box) {
    const int width = qBound(0, wanted.width(), area.width());
    if (side != PanelSide::Below) {
        const int top = box.isEmpty()
                            ? area.top()
                            : qBound(area.top(), box.bottom() + 1 + kGap, area.bottom() + 1);
        const int left = side == PanelSide::Left ? area.left() : area.right() + 1 - width;
        return {left, top, width, area.bottom() + 1 - top};
    }
    const int left = qBound(area.left(), box.left(), area.right() + 1 - width);
    const int below = qBound(area.top(), box.bottom() + 1 + kGap, area.bottom() + 1);
    const int roomBelow = area.bottom() + 1 - below;
    const int roomAbove = qMax(0, box.top() - kGap - area.top());
    // With an area of rows 0 to 99 and a box of rows 80 to 89, 8 rows are left below and 78 above,
    // so a panel 50 high opens at row 28.
    if (roomBelow < wanted.height() && roomAbove > roomBelow) {
        const int height = qMin(wanted.height(), roomAbove);
        return {left, box.top() - kGap - height, width, height};
    }
    return {left, below, width, qMin(qMax(0, wanted.height()), roomBelow)};
}

int HeightToHangBelow(const QRect& box, int panelHeight) {
    return box.bottom() + 1 + kGap + panelHeight;
}

}  // namespace jxc
