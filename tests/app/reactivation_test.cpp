// Back from another application, the first frame runs at once: the
// activation alone ends the wait, with no input needed to wake the loop.
#include "program_run.h"

#include <gtest/gtest.h>

namespace {

TEST(ReactivationTest, TheFirstFrameRunsAtOnce)
{
    app_test::ProgramRun program;
    uint32_t lostAt = 0;
    program.everyFrame([&](int frame) {
        if (frame == 4) {
            lostAt = headless::now();
            headless::setActive(false);
            headless::schedule(lostAt + 1000, [] { headless::setActive(true); });
        }
        return frame < 6;
    });
    program.run();
    ASSERT_EQ(program.frameTimes().size(), 6u);
    EXPECT_EQ(program.frameTimes()[4], lostAt + 1000);
    EXPECT_EQ(program.frameTimes()[5], lostAt + 1050);
}

} // namespace
