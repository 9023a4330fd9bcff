#pragma once
// The wait cursor of the screen behind the WaitCursor guard (waitcursor_logic.h).

#include "waitcursor_logic.h"

namespace jxc {

// Makes WaitCursor guards show Qt's wait cursor over the whole application, restoring the
// cursor before it; needs a QGuiApplication. Called once at start-up; calling it again
// changes nothing.
void InstallWaitCursor();

}  // namespace jxc
