/*
 * Checks the display helpers against tables of inputs and expected results. The text formatting
 * needs no engine and runs as plain tests, while the rest runs on a started engine with the
 * display types registered. Several helpers read or write state shared by the whole program, such
 * as the device model, the screen and the touch flag, so each case sets what it depends on before
 * it asks. Input goes through a router that the test itself adds to the engine and removes again.
 */
#include "display/Util.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "display/DisplayTypes.h"
#include "display/RotationScript.h"
#include "engine/input/FocusRouter.h"
#include "engine/input/InputState.h"
#include "engine/sqlite/SqliteStore.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/TraceCapture.h"

class UtilTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterDisplayTypes();
    }
};

TEST(UtilFormat, KiloFormat) {
    // Values are cut, not rounded: 99999 gives 99K. A unit takes over only at five digits, so 9999
    // stays whole and 9999999 is still 9,999K, while 10000000 becomes 10M. Nothing follows M, so
    // larger numbers just grow in front of it.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {999, "999"},      {9999, "9,999"},     {10000, "10K"},
        {12345, "12K"},    {99999, "99K"},    {123456, "123K"},    {9999999, "9,999K"},
        {10000000, "10M"}, {99999999, "99M"}, {100000000, "100M"}, {1234567890, "1,234M"},
    };
    for (auto [num, text] : cases) EXPECT_EQ(Util::KiloFormat(num), text) << num;
}

TEST(UtilFormat, TimeText) {
    // Fractions of a second are dropped, and a negative time reads as zero. The hours appear from
    // 3600 on: 3725 is 3600 + 2 * 60 + 5, so 01:02:05. They may grow past two digits.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"},       {59.99f, "00:59"},     {75.9f, "01:15"}, {3599.5f, "59:59"},
        {3600.0f, "01:00:00"}, {3725.0f, "01:02:05"}, {-3.0f, "00:00"}, {360000.0f, "100:00:00"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(Util::GetTimeTextFromSeconds(t), text) << t;
}

TEST(UtilFormat, FormatNumber) {
    struct Case {
        long long num;
        bool suffix;
        const char* text;
    };
    // One decimal is kept below 100 units and cut, so 12345 gives 12.3 and 123456 gives 123. A
    // zero decimal is left out, as in 10 K. The flag removes only the letter, not the scaling.
    const Case cases[] = {
        {9999, true, "9,999"},    {12345, true, "12.3 K"},    {12345, false, "12.3"},
        {10000, true, "10 K"},    {123456, true, "123 K"},    {123456, false, "123"},
        {1234567, true, "1.2 M"}, {123456789, true, "123 M"}, {1234567890, false, "1,234"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::FormatNumber(c.num, c.suffix), c.text) << c.num;
}

TEST_F(UtilTest, DeviceChecksFromTheModel) {
    struct Case {
        const char* model;
        bool tv, kindle;
    };
    const Case cases[] = {
        {"AFTB", true, false},
        {"Amazon KFTT", false, true},
        {"Pixel 7", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        Device::SetModel(c.model);
        EXPECT_EQ(Util::isTV(), c.tv) << c.model;
        EXPECT_EQ(Util::isAmazonTV(), c.tv) << c.model;
        EXPECT_EQ(Util::IsKindle(), c.kindle) << c.model;
    }
}

TEST_F(UtilTest, TabletAndDragThresholdFromTheScreen) {
    struct Case {
        int width;
        float dpi;
        bool tablet;
    };
    // Width over density gives about 2.5, 6.7 and 5 inches; the last two count as tablets.
    const Case cases[] = {{1080, 440, false}, {1600, 240, true}, {800, 160, true}};
    for (const auto& c : cases) {
        Screen::Set(c.width, 1000);
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(Util::IsTablet(), c.tablet) << c.width << " px at " << c.dpi << " dpi";
    }
    // The threshold is 25 pixels at 160 dpi and grows with the density: 480 gives 75, and 500
    // gives 78.125, cut to 78. At 100 dpi the same rule would give about 15.6, but 25 is the
    // least.
    const std::pair<float, int> thresholds[] = {{160, 25}, {480, 75}, {100, 25}, {500, 78}};
    for (auto [dpi, px] : thresholds) EXPECT_EQ(Util::PixelDragThreshold(dpi), px) << dpi;
    Screen::SetDpi(480);
    Util::AdjustPixelDragThreshold();
    EXPECT_EQ(Util::dragThresholdPixels, 75);
}

// A key or a stick pushed past two thirds in any direction means the player navigates without
// touching (down and right count as much as up and left).
TEST_F(UtilTest, AnyKeyOrStickMoveClearsTheTouchFlag) {
    FocusRouter keys;
    // The engine is handed the address of a local object, so it has to be removed again before the
    // test returns.
    engine->AddSubsystem(&keys);
    InputState& in = InputState::Get();
    const int pad = InputState::kFirstController;
    struct Case {
        const char* what;
        std::function<void()> input;
        bool clears;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"an arrow", [&] { in.KeyDown(KeyCode::RightArrow, InputState::kKeyboard); }, true},
        {"Return", [&] { in.KeyDown(KeyCode::Return, InputState::kKeyboard); }, true},
        {"the stick halfway", [&] { in.SetAxis(InputAxis::Horizontal, pad, 0.5f); }, false},
        {"the stick right", [&] { in.SetAxis(InputAxis::Horizontal, pad, 1); }, true},
        {"the stick down", [&] { in.SetAxis(InputAxis::Vertical, pad, -1); }, true},
    };
    for (const Case& c : cases) {
        // Both sources are released and a frame is run, so a key or stick held by the previous
        // case cannot clear the flag in this one. The flag is set only after that frame, which
        // leaves the case's own input as the one thing that can clear it.
        in.BeginFrame(Time::frameCount() + 1);
        in.ReleaseSource(InputState::kKeyboard);
        in.ReleaseSource(pad);
        Frames(1);
        Util::SetTouchDetected(true);
        in.BeginFrame(Time::frameCount() + 1);
        c.input();
        Frames(1);
        EXPECT_EQ(Util::IsTouchDetected(), !c.clears) << c.what;
    }
    engine->RemoveSubsystem(&keys);
}

TEST_F(UtilTest, QuitSavesTheStoreAndEndsTheRunOnDesktop) {
    namespace fs = std::filesystem;
    // The process number in the name keeps runs that happen side by side out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("tincan-util-" + std::to_string(getpid()));
    fs::remove_all(dir);
    auto store = SqliteStore::Open((dir / "store.db").string());
    engine->SetStore(store.get());
    TraceCapture trace;

    Store::SetInt("BestScore", 12);
    // Makes sure a write is still waiting; otherwise the empty queue after the quit would prove
    // nothing.
    ASSERT_GT(store->PendingCount(), 0u);
    Util::CustomApplicationQuit();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(trace.OfType("move task to back").size(), 1u);
    EXPECT_TRUE(engine->quitRequested());

    // The engine was given a plain pointer, so it must let go before the assignment below destroys
    // that store. Reading 12 from a newly opened store then shows that the value reached the file.
    engine->SetStore(nullptr);
    store = SqliteStore::Open((dir / "store.db").string());
    EXPECT_EQ(store->GetInt("BestScore"), 12);
    // Closes the database before its directory is deleted.
    store.reset();
    fs::remove_all(dir);
}

TEST_F(UtilTest, FindInChildrenPrefersADirectChild) {
    GameObject& root = World::CreateObject("root");
    // This branch is created before the direct child, so a search that went straight down the
    // first branch would meet the deeper "X" first.
    GameObject& a = World::CreateObject("a", &root.transform());
    GameObject& deep = World::CreateObject("X", &a.transform());
    GameObject& direct = World::CreateObject("X", &root.transform());
    GameObject& hidden = World::CreateObject("hidden", &root.transform());
    World::CreateObject("Y", &hidden.transform());
    hidden.SetActive(false);

    EXPECT_EQ(Util::FindInChildren(root, "X"), &direct);
    EXPECT_EQ(Util::FindInChildren(a, "X"), &deep);
    // The object the search starts from counts as a match too.
    EXPECT_EQ(Util::FindInChildren(root, "root"), &root);
    // "Y" exists, but under an inactive parent, and the search does not find it there.
    EXPECT_EQ(Util::FindInChildren(root, "Y"), nullptr);
    EXPECT_EQ(Util::FindInChildren(root, "missing"), nullptr);
}

TEST_F(UtilTest, CopyComponentCarriesRegisteredFields) {
    auto* original = World::CreateObject("spinner").AddComponent<RotationScript>();
    original->rotate = true;
    original->speed = Vector3(1, 2, 3);
    GameObject& target = World::CreateObject("target");
    // The copy comes back as a general component, so the cast also checks that its type is the
    // same as the original's.
    auto* copy = dynamic_cast<RotationScript*>(Util::CopyComponent(*original, target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->gameObject(), &target);
    EXPECT_TRUE(copy->rotate);
    EXPECT_EQ(copy->speed, Vector3(1, 2, 3));
}
