/*
 * Checks two pure geometry rules against tables of cases: the size a window opens at, and the
 * place its frame gets within a screen area. Each table row gives the inputs and the exact result,
 * and its text names the row when a check fails.
 */
#include <gtest/gtest.h>

#include "window_fit_logic.h"

using jxc::FramePlace;
using jxc::OpeningSize;

TEST(OpeningSize, WithinTheRoomAndNeverBelowTheLeastSize) {
    struct Case {
        const char* what;
        QSize wanted, least, room, opens;
    };
    // Width and height are settled apart: the wanted side is cut to the room, then raised to the
    // least side, so the least size wins. 1100 wanted in 1024 becomes 1024, but a least width of
    // 1060 makes it 1060.
    const Case cases[] = {
        {"fits: kept", {900, 600}, {400, 300}, {1024, 728}, {900, 600}},
        {"too wide: narrowed", {1100, 680}, {900, 400}, {1024, 728}, {1024, 680}},
        {"too wide and tall: both", {1255, 800}, {900, 400}, {1024, 728}, {1024, 728}},
        {"least wider than the room", {1100, 600}, {1060, 400}, {1024, 728}, {1060, 600}},
        {"least taller than the room", {800, 900}, {600, 760}, {1024, 728}, {800, 760}},
        {"a larger screen: made size", {1100, 680}, {900, 400}, {1920, 1040}, {1100, 680}},
        {"a small screen", {1000, 640}, {700, 500}, {800, 560}, {800, 560}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningSize(c.wanted, c.least, c.room), c.opens) << c.what;
}

TEST(FramePlace, MovedNoFurtherThanItMustToLieWithinTheArea) {
    const QRect area(0, 0, 1024, 728);
    struct Case {
        const char* what;
        QPoint at;
        QSize outer;
        QPoint placed;
    };
    // A frame past the right edge moves to area minus frame: 1024 - 900 = 124. One wider than the
    // area would get 1024 - 1060 = -36, so the left edge wins and gives 0.
    const Case cases[] = {
        {"within: kept", {50, 60}, {900, 600}, {50, 60}},
        {"title bar above the screen", {-1, -20}, {923, 585}, {0, 0}},
        {"past the right and bottom", {300, 400}, {900, 600}, {124, 128}},
        {"wider than the area: from its left", {-30, 10}, {1060, 600}, {0, 10}},
        {"taller than the area: from its top", {10, 200}, {800, 760}, {10, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FramePlace(c.at, c.outer, area), c.placed) << c.what;
    // An area that does not start at the corner of the screen (a panel on the left or top).
    EXPECT_EQ(FramePlace({0, 0}, {400, 300}, QRect(60, 30, 964, 698)), QPoint(60, 30));
}
