#include <gtest/gtest.h>

#include "panel_place_logic.h"

using jxc::PanelPlace;
using jxc::PanelSide;

// A panel at the left or right takes the height below the box that opens it and no more
// width than the part it covers.
TEST(PanelPlace, BesideKeepsToItsEdgeBelowTheBox) {
    const QRect area(0, 0, 1000, 600);
    const QRect box(400, 30, 120, 24);  // bottom at 53: the panel begins at 56
    struct Case {
        const char* what;
        PanelSide side;
        QSize wanted;
        QRect box;
        QRect placed;
    };
    const Case cases[] = {
        {"left, below the box", PanelSide::Left, {240, 300}, box, {0, 56, 240, 544}},
        {"right, below the box", PanelSide::Right, {560, 300}, box, {440, 56, 560, 544}},
        {"no box: from the top", PanelSide::Left, {240, 300}, {}, {0, 0, 240, 600}},
        {"wider than the part covered", PanelSide::Right, {1300, 300}, box, {0, 56, 1000, 544}},
        {"box below the part: no height",
         PanelSide::Left,
         {240, 300},
         {10, 700, 50, 20},
         {0, 600, 240, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelPlace(c.side, area, c.wanted, c.box), c.placed) << c.what;
    // In a part that does not begin at the window's corner.
    EXPECT_EQ(PanelPlace(PanelSide::Right, QRect(10, 40, 900, 500), {300, 200}, {}),
              QRect(610, 40, 300, 500));
}

// A panel below its box hangs from the box's left edge, stays within the part across, and
// opens above the box where there is too little room below and more above.
TEST(PanelPlace, BelowHangsFromTheBoxWithinThePart) {
    const QRect area(0, 0, 400, 300);
    struct Case {
        const char* what;
        QSize wanted;
        QRect box;
        QRect placed;
    };
    const Case cases[] = {
        {"room below", {260, 150}, {80, 20, 150, 24}, {80, 46, 260, 150}},
        {"past the right edge: moved left", {260, 150}, {300, 20, 90, 24}, {140, 46, 260, 150}},
        {"wider than the part", {500, 150}, {80, 20, 150, 24}, {0, 46, 400, 150}},
        {"little room below, less above: shortened below",
         {260, 280},
         {80, 20, 150, 24},
         {80, 46, 260, 254}},
        {"little room below, more above: above",
         {260, 150},
         {80, 240, 150, 24},
         {80, 88, 260, 150}},
        {"above, shortened to the room", {260, 280}, {80, 240, 150, 24}, {80, 0, 260, 238}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelPlace(PanelSide::Below, area, c.wanted, c.box), c.placed) << c.what;
}

// The height a panel needs to hang whole below its box: the box's bottom, the gap, the panel.
TEST(PanelPlace, HeightToHangBelowFitsThePanelBelowTheBox) {
    const QRect box(80, 20, 150, 24);
    const int height = jxc::HeightToHangBelow(box, 200);
    EXPECT_EQ(height, 246);
    const QRect area(0, 0, 300, height);
    EXPECT_EQ(PanelPlace(PanelSide::Below, area, {260, 200}, box).height(), 200);
    EXPECT_LT(PanelPlace(PanelSide::Below, area.adjusted(0, 0, 0, -1), {260, 200}, box).height(),
              200);
}
