#pragma once
// Work the user waits for: a grid's query with its count, a statement or a chart being
// worked out. While a WaitCursor lives on the main thread the program shows the wait
// cursor, restored when the outermost guard goes, also when the work ends in an exception.
// Guards nest. How the cursor is shown is the window layer's (InstallWaitCursor in
// waitcursor.h): the logic libraries know nothing of the screen, and without it installed
// (headless tests, tools) a guard does nothing.

namespace jxc {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // What shows the wait cursor and what restores the one before it; null for neither.
    static void SetIndicator(void (*show)(), void (*restore)());
    // Guards alive on the main thread.
    static int Depth();

private:
    bool counted_ = false;
    void (*restore_)() = nullptr;  // set when this guard showed the cursor
};

}  // namespace jxc
