// Entry of the logic tests: a QCoreApplication. Logic shows no window and asks no
// question, and a logic test binary links no widget code that could.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "sanitizer_defaults.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
