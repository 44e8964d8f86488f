// How many pixels the cameras draw with: the budget by window size, and the steps down and up
// as frames run over or under their period.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/gl/RenderScale.h"

namespace {
constexpr double kPeriod = 1.0 / 60;

// Feeds frames of that many seconds of work for about that long.
void Frames(RenderScale& scale, double busy, double seconds) {
    for (double t = 0; t < seconds; t += std::max(busy, kPeriod)) scale.ReportFrame(busy, kPeriod);
}

TEST(RenderScale, ThePictureHoldsTheBudgetWhereTheWindowIsLarger) {
    struct Case {
        int width, height;
        double budget;
        bool full;
        int pictureWidth, pictureHeight;
    };
    const Case cases[] = {
        {1080, 2340, 0, false, 1080, 2340},  // no budget: a GPU draws the whole window
        {540, 960, RenderScale::kSoftwarePixelBudget, false, 540, 960},  // within the budget
        {1080, 2340, RenderScale::kSoftwarePixelBudget, false, 490, 1061},
        {1536, 2048, RenderScale::kSoftwarePixelBudget, false, 624, 833},
        {1280, 720, RenderScale::kSoftwarePixelBudget, false, 961, 541},
        {1080, 2340, RenderScale::kSoftwarePixelBudget, true, 1080, 2340},  // the player's "full"
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.SetPixelBudget(c.budget);
        scale.SetFull(c.full);
        scale.SetWindow(c.width, c.height);
        const auto [w, h] = scale.PictureSize();
        EXPECT_EQ(w, c.pictureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.pictureHeight) << c.width << "x" << c.height;
        if (c.budget > 0 && !c.full) {
            EXPECT_LE(w * h, c.budget * 1.01);
        }
        // The window's shape is kept.
        EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(c.width) / c.height, 0.01);
    }
}

TEST(RenderScale, FramesOverThePeriodForAWhileStepDownToTheFloorAndRoomStepsBackUp) {
    RenderScale scale;
    scale.SetPixelBudget(RenderScale::kSoftwarePixelBudget);
    scale.SetWindow(1080, 2340);
    const double start = scale.factor();

    // One long frame (a scene change) among good ones is no reason to draw less.
    Frames(scale, 0.012, 1.0);
    scale.ReportFrame(0.080, kPeriod);
    Frames(scale, 0.012, 1.0);
    EXPECT_EQ(scale.stepsDown(), 0);
    EXPECT_DOUBLE_EQ(scale.factor(), start);

    // Half a second of late frames takes one step.
    Frames(scale, 0.020, 0.55);
    EXPECT_EQ(scale.stepsDown(), 1);
    EXPECT_NEAR(scale.factor(), start * RenderScale::kStep, 1e-9);

    // Late for long: down to the floor, where the shorter side keeps 360 pixels, and no further.
    Frames(scale, 0.030, 20);
    EXPECT_EQ(scale.PictureSize().first, RenderScale::kFloorShortSide);
    const int floorSteps = scale.stepsDown();
    Frames(scale, 0.030, 5);
    EXPECT_EQ(scale.stepsDown(), floorSteps);

    // Frames that fit but without much room keep the scale where it is.
    Frames(scale, 0.013, 5);
    EXPECT_EQ(scale.stepsDown(), floorSteps);

    // Well under the period: a step up every two seconds (the first two seconds may still hold
    // the frames before), back to the start and no higher.
    Frames(scale, 0.006, 4.1);
    EXPECT_LT(scale.stepsDown(), floorSteps);
    EXPECT_GE(scale.stepsDown(), floorSteps - 2);
    Frames(scale, 0.006, 60);
    EXPECT_EQ(scale.stepsDown(), 0);
    EXPECT_DOUBLE_EQ(scale.factor(), start);
}

TEST(RenderScale, TheFullChoiceAndAWindowWithinTheBudgetDrawEveryPixel) {
    RenderScale scale;
    scale.SetPixelBudget(RenderScale::kSoftwarePixelBudget);
    scale.SetWindow(1080, 2340);
    scale.SetFull(true);
    Frames(scale, 0.040, 5);
    EXPECT_EQ(scale.PictureSize(), (std::pair<int, int>{1080, 2340}));

    // A small window may step down too, but never below its floor of 360 pixels a side.
    scale.SetFull(false);
    scale.SetWindow(360, 640);
    Frames(scale, 0.040, 5);
    EXPECT_EQ(scale.PictureSize(), (std::pair<int, int>{360, 640}));
    scale.SetWindow(540, 960);
    Frames(scale, 0.040, 10);
    EXPECT_EQ(scale.PictureSize(), (std::pair<int, int>{360, 640}));
}
}  // namespace
