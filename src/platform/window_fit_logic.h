#pragma once
// The size a window opens at on a screen, and where its frame lies.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace jxc {

// The size wanted (the size the window is made for, or the size it was last given), within
// room (the screen's available area less the window's frame), and never below least (the
// window's layout minimum): a window whose least size is larger than the room opens at its
// least size.
QSize OpeningSize(const QSize& wanted, const QSize& least, const QSize& room);

// Where a window's frame of the outer size, wanted at, lies within the area: moved no further
// than it must to fit, and from the area's top left corner where it is larger than the area
// (its title bar stays in reach).
QPoint FramePlace(const QPoint& at, const QSize& outer, const QRect& area);

}  // namespace jxc
