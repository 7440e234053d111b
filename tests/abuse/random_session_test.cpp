// A few thousand frames of random play with a fixed seed; the hour-long run
// is tests/abuse/long_session.sh.
#include "random_session.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSessionTest, RandomPlayKeepsEveryInvariantAndItsHeap)
{
    const abuse::RandomSessionReport report = abuse::runRandomSession(20261224, 3000);
    EXPECT_EQ(report.broken, "");
    EXPECT_EQ(report.frames, 3000);
    EXPECT_GT(report.starts, 1) << "the seed should quit and start again";
    EXPECT_GT(report.gamesStarted, 0);
    EXPECT_GT(report.aboutScreens, 0);
    EXPECT_GT(report.superSizes, 0);
    // Caches are warm after the first run; later runs give back what they take.
    EXPECT_LT(report.heapAtEnd, report.heapAfterFirstRun + 256 * 1024)
        << "heap after the first run " << report.heapAfterFirstRun << ", at the end " << report.heapAtEnd;
}

} // namespace
