#include <gtest/gtest.h>

#include "window_fit_logic.h"

using jxc::OpeningSize;

TEST(OpeningSize, WithinTheRoomAndNeverBelowTheLeastSize) {
    struct Case {
        const char* what;
        QSize wanted, least, room, opens;
    };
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
