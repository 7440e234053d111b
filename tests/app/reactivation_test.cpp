// Back from another application, the first frame runs at once: the
// activation alone ends the wait, with no input needed to wake the loop. It
// runs alone: the frames the pause skipped are not made up.
#include "program_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReactivationTest, TheFirstFrameRunsAtOnceAndAlone)
{
    app_test::ProgramRun program;
    uint32_t lostAt = 0;
    int picturesAtLoss = 0;
    // Every picture shown since the focus went, counted by the backend rather
    // than by the loop's schedule: a frame made up for lost time is a picture too.
    std::vector<int> picturesSinceLoss;
    program.everyFrame([&](int frame) {
        if (frame == 4) {
            lostAt = headless::now();
            picturesAtLoss = headless::presentCount();
            headless::setActive(false);
            headless::schedule(lostAt + 1000, [] { headless::setActive(true); });
        } else if (frame > 4) {
            picturesSinceLoss.push_back(headless::presentCount() - picturesAtLoss);
        }
        return frame < 6;
    });
    program.run();
    ASSERT_EQ(program.frameTimes().size(), 6u);
    EXPECT_EQ(program.frameTimes()[4], lostAt + 1000);
    EXPECT_EQ(program.frameTimes()[5], lostAt + 1050);
    EXPECT_EQ(picturesSinceLoss, (std::vector<int>{1, 2}));
}

} // namespace
