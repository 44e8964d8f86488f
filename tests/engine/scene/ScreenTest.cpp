/*
 * Checks the static Screen state: its start values, its safe area, its refusal of unusable sizes
 * and densities, and the command line texts that fill it. The state outlives a test, so the
 * fixture resets it before and after each one. A refusal shows as a logged error together with
 * unchanged values.
 */
#include <gtest/gtest.h>

#include "engine/scene/ScreenArgs.h"
#include "platform/Screen.h"
#include "platform/StaticReset.h"
#include "support/LogCapture.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAsAPortraitPhoneWithTheWholeScreenSafe) {
    // Leaves a size other than the default, so the reset has something to undo.
    Screen::Set(800, 600);
    StaticReset::ResetAll();  // a new engine starts from the program-start screen
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
    Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.width, 540);
    EXPECT_EQ(safe.height, 960);
    EXPECT_EQ(Screen::fullDisplayHeight(), 960);
}

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndIsCutToIt) {
    Screen::Set(1080, 2340);
    EXPECT_EQ(Screen::safeArea().height, 2340);
    EXPECT_EQ(Screen::fullDisplayHeight(), 2340);
    // Reaches from y 96 to 2244, inside the screen of 2340.
    Screen::SetSafeArea(Rect{0, 96, 1080, 2148});
    Screen::Set(1080, 2000);  // the window shrank below the safe area's top
    Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.y, 96);
    // The area keeps its origin and is cut from 2244 to 2000, which leaves a height of 1904.
    EXPECT_EQ(safe.height, 2000 - 96);
}

TEST_F(ScreenTest, CommandLineOptionsSetTheScreenAndRefuseBadText) {
    struct Case {
        bool (*apply)(std::string_view);
        const char* text;
        bool ok;
    };
    // As a size, "0x100" is a width of 0 and a height of 100, not a hexadecimal number.
    const Case cases[] = {
        {ScreenArgs::ApplySize, "1080x2340", true},
        {ScreenArgs::ApplySize, "1080", false},
        {ScreenArgs::ApplySize, "0x100", false},
        {ScreenArgs::ApplySize, "10x20x30", false},
        {ScreenArgs::ApplySize, "wide x tall", false},
        {ScreenArgs::ApplySize, "1080x", false},
        {ScreenArgs::ApplySafeArea, "0,96,1080,2148", true},
        {ScreenArgs::ApplySafeArea, "0,96,1080", false},
        {ScreenArgs::ApplySafeArea, "0,96,-5,2148", false},
        {ScreenArgs::ApplyDpi, "440", true},
        {ScreenArgs::ApplyDpi, "-3", false},
        {ScreenArgs::ApplyDpi, "lots", false},
    };
    for (const auto& c : cases) {
        Screen::Reset();
        // A new capture for each case, so errors of one do not count for the next.
        LogCapture log;
        EXPECT_EQ(c.apply(c.text), c.ok) << c.text;
        EXPECT_EQ(log.errors.empty(), c.ok) << c.text;
        if (!c.ok) {  // nothing changed
            EXPECT_EQ(Screen::width(), 540) << c.text;
            EXPECT_FLOAT_EQ(Screen::dpi(), 160) << c.text;
            EXPECT_EQ(Screen::safeArea().height, 960) << c.text;
        }
    }
    ScreenArgs::ApplySize("1080x2340");
    ScreenArgs::ApplySafeArea("0,96,1080,2148");
    ScreenArgs::ApplyDpi("440");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(Screen::safeArea().y, 96);
    EXPECT_FLOAT_EQ(Screen::dpi(), 440);
}

TEST_F(ScreenTest, RefusesSizesThatWouldDivideByZero) {
    LogCapture log;
    Screen::Set(0, 0);
    Screen::Set(-1, 300);
    Screen::SetDpi(0);
    // One error for each refused call, the negative width included.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
}
