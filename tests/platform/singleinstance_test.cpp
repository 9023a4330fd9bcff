/*
 * Checks that one lock path admits a single holder at a time.
 */
#include "singleinstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using jxc::SingleInstance;

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lock");
    auto first = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(first->acquire());
    SingleInstance second(path);
    EXPECT_FALSE(second.acquire());
    // No release is called, so the destructor must free the lock.
    first.reset();
    SingleInstance third(path);
    EXPECT_TRUE(third.acquire());
}
