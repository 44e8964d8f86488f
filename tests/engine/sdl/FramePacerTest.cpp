#include <gtest/gtest.h>

#include "engine/sdl/FramePacer.h"

namespace {
// Frames of given lengths in a row at 50 fps (a 20 ms period); what the pacer asks to wait.
TEST(FramePacer, SpacesFramesByTheTargetPeriod) {
    struct Case {
        const char* what;
        std::vector<double> frameWork;  // seconds of work before each wait
        std::vector<double> waits;
    };
    const Case cases[] = {
        {"quick frames wait out the rest", {0.005, 0.005, 0.012}, {0.015, 0.015, 0.008}},
        {"a slip of a millisecond is made up next time", {0.021, 0.005}, {0, 0.014}},
        {"a late frame starts afresh, no rush after it", {0.025, 0.005}, {0, 0.015}},
        {"a long stall starts afresh too", {0.100, 0.005, 0.005}, {0, 0.015, 0.015}},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        double now = 1000;
        now += pacer.Wait(now, 50);  // the schedule is running from here
        for (std::size_t i = 0; i < c.frameWork.size(); ++i) {
            now += c.frameWork[i];
            double wait = pacer.Wait(now, 50);
            EXPECT_NEAR(wait, c.waits[i], 1e-9) << c.what << ", frame " << i;
            now += wait;
        }
    }
}

TEST(FramePacer, NoTargetMeansNoWait) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Wait(1.0, 0), 0);
    EXPECT_EQ(pacer.Wait(1.001, -1), 0);
    // Turning a target on later starts its schedule from then.
    EXPECT_NEAR(pacer.Wait(2.0, 10), 0.1, 1e-9);
}
}  // namespace
