#pragma once
// The size a window opens at on a screen.

#include <QSize>

namespace jxc {

// The size wanted (the size the window is made for, or the size it was last given), within
// room (the screen's available area less the window's frame), and never below least (the
// window's layout minimum): a window whose least size is larger than the room opens at its
// least size.
QSize OpeningSize(const QSize& wanted, const QSize& least, const QSize& room);

}  // namespace jxc
