#pragma once
// Where a panel laid over a window's content stands (a chooser list, a partner or goods
// list): within the part of the window it covers, so that opening it never widens the window.

#include <QRect>
#include <QSize>

namespace jxc {

// The edge of the covered part a panel keeps to.
enum class PanelSide {
    Left,   // along its left edge, down to its bottom
    Right,  // along its right edge, down to its bottom
    Below,  // hanging from the box that opens it, like a drop-down list
};

// The panel's rect within area (the part of the window it may cover), of the size wanted
// where there is room for it. box is the box the panel opens from, in the same coordinates:
// a panel at the left or right begins below it (the box stays in view; an empty box: at the
// area's top) and takes the height left down to the area's bottom; a panel below it takes
// the box's left edge (moved left where it would pass the area's right edge) and opens
// above the box where there is more room above than below and too little below.
QRect PanelPlace(PanelSide side, const QRect& area, const QSize& wanted, const QRect& box);

// The height from the top of the area a panel of that height needs to hang whole below the
// box.
int HeightToHangBelow(const QRect& box, int panelHeight);

}  // namespace jxc
