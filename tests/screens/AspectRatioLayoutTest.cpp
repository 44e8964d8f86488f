/*
 * Sets the screen to chosen sizes and checks how layout under one canvas answers. A switcher sorts
 * width over height into a named category and writes a match value to the canvas scaler; a fitter
 * hands a capped ratio to an AspectRatioFitter, which shapes the rectangle. The fixture builds a
 * UI object with canvas and scaler, and a Content child to carry either component. Both work for
 * five frames after a screen change, so the number of frames a test runs is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/CanvasTypes.h"
#include "platform/AspectRatioFitter.h"
#include "platform/CanvasScaler.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "screens/CustomAspectRatioFitter.h"
#include "screens/CustomAspectRatioSwitcher.h"
#include "screens/ICustomAspectRatioSwitcherListener.h"
#include "screens/ScreenTypes.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {
// Counts the switcher's notices, by direct call or by message.
class DirectListener : public Component, public ICustomAspectRatioSwitcherListener {
public:
    int calls = 0;
    CustomAspectRatioSwitcher* last = nullptr;
    void OnCustomAspectRatioSwitcherResizeEvent(CustomAspectRatioSwitcher* sender) override {
        ++calls;
        last = sender;
    }
};
class MessageListener : public Component {
public:
    int messages = 0;
    std::string sender;
    void OnResize(GameObject* from) {
        ++messages;
        sender = from ? from->name() : "";
    }
    static void Describe(TypeBuilder<MessageListener>& t) {
        // Binds the message name to OnResize, whose own name differs. DirectListener registers no
        // such entry, so messages pass it by.
        t.call("OnCustomAspectRatioSwitcherResizeEvent", &MessageListener::OnResize);
    }
};
}  // namespace

class AspectRatioLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterCanvasTypes();
        RegisterScreenTypes();
        // SetUp runs before each test, but the types need registering only once; one check covers
        // both because they are registered together.
        if (!TypeRegistry::Of<DirectListener>()) {
            TypeRegistry::Register<DirectListener, Component>("DirectListener");
            TypeRegistry::Register<MessageListener, Component>("MessageListener");
        }
        EngineTest::SetUp();
        GameObject& ui = World::CreateObject("UI");
        ui.AddComponent<Canvas>();
        scaler = ui.AddComponent<CanvasScaler>();
        content = &World::CreateObject("Content", &ui.transform());
    }
    CanvasScaler* scaler = nullptr;
    GameObject* content = nullptr;
};

TEST_F(AspectRatioLayoutTest, SwitcherSortsTheScreenIntoItsCategoryAndSetsTheMatch) {
    struct Case {
        int width, height;
        float veryVeryTall;  // threshold; -1 keeps the category off
        const char* mode;
        float match;
    };
    // Width over height decides: 660 by 1000 gives 0.66, Squareish; 500 by 1000 gives 0.5, Tall;
    // 2048 by 1536 gives 1.33, Wide. 300 by 1000 gives 0.3, which is VeryTall with the extra
    // category off and VeryVeryTall once its threshold is 0.4.
    const Case cases[] = {
        {340, 1000, -1, "Tall", 0.8f},  // exactly at the very-tall threshold
        {500, 1000, -1, "Tall", 0.8f},
        {750, 1000, -1, "Squareish", 1.0f},
        {1000, 1000, -1, "Squareish", 1.0f},
        {1600, 1000, -1, "VeryWide", 0.8f},
        {2900, 1000, -1, "VeryWide", 0.8f},
        {1500, 1000, -1, "Wide", 0.8f},
        {2048, 1536, -1, "Wide", 0.8f},
        {660, 1000, -1, "Squareish", 1.0f},
        {300, 1000, -1, "VeryTall", 0.8f},
        {300, 1000, 0.4f, "VeryVeryTall", 0.34f},  // tested before VeryTall
        {500, 1000, 0.4f, "Tall", 0.8f},
    };
    for (const auto& c : cases) {
        Screen::Set(c.width, c.height);
        auto* switcher = content->AddComponent<CustomAspectRatioSwitcher>();
        switcher->veryVeryTallAspectRatio = c.veryVeryTall;
        // None of the expected matches is -5, so a right value afterwards was written by this
        // case's Recalc and not left over from the previous one.
        scaler->matchWidthOrHeight = -5;
        LogCapture log;
        // Called directly, with no frame run since the switcher was added, so the result comes
        // from this single call.
        switcher->Recalc();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(switcher->currentScalingMode, c.mode) << what;
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << what;
        std::string line = std::string("Content is using ") + c.mode + "Scaling";
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.find(line) != std::string::npos;
        })) << what;
        World::Destroy(switcher);
        Frames(1);
    }
}

TEST_F(AspectRatioLayoutTest, SwitcherWorksFiveFramesAfterEachChangeAndNotifiesItsListeners) {
    GameObject& direct = World::CreateObject("Direct");
    auto* directListener = direct.AddComponent<DirectListener>();
    GameObject& byName = World::CreateObject("ByName");
    auto* messageListener = byName.AddComponent<MessageListener>();
    GameObject& bystander = World::CreateObject("Bystander");
    auto* unlisted = bystander.AddComponent<MessageListener>();

    Screen::Set(1080, 1920);
    auto* switcher = content->AddComponent<CustomAspectRatioSwitcher>();
    // The list holds objects, not components: one is reached through the interface, the other by
    // message name. The bystander must hear nothing while the list has entries.
    switcher->listeners = {direct.ref(), byName.ref()};
    // Eight frames outlast the five working ones, so a count of exactly 5 also shows that the
    // switcher then stops.
    Frames(8);
    EXPECT_EQ(directListener->calls, 5);
    EXPECT_EQ(directListener->last, switcher);
    EXPECT_EQ(messageListener->messages, 5);
    EXPECT_EQ(messageListener->sender, "Content");
    EXPECT_EQ(unlisted->messages, 0);
    EXPECT_EQ(switcher->currentScalingMode, "Tall");

    Screen::Set(1920, 1080);  // the device turns
    Frames(8);
    EXPECT_EQ(directListener->calls, 10);
    EXPECT_EQ(switcher->currentScalingMode, "VeryWide");

    switcher->listeners.clear();  // no list: everyone hears it by name
    Screen::Set(1080, 1920);
    Frames(2);
    EXPECT_EQ(unlisted->messages, 2);
    // 10 from the two earlier changes plus one for each of the 2 frames just run.
    EXPECT_EQ(messageListener->messages, 12);
    EXPECT_EQ(directListener->calls, 10);  // a direct listener only hears direct calls
}

TEST_F(AspectRatioLayoutTest, SwitcherWithoutACanvasSaysSo) {
    // Removes the canvas the fixture made, so the loose object finds none among its parents or
    // elsewhere in the scene.
    World::Destroy(content->transform().parent()->gameObject().GetComponent<Canvas>());
    Frames(1);
    GameObject& loose = World::CreateObject("Loose");
    auto* switcher = loose.AddComponent<CustomAspectRatioSwitcher>();
    LogCapture log;
    switcher->Recalc();
    EXPECT_TRUE(log.HasError("CustomAspectRatioSwitcher cannot find a Canvas to use"));
    EXPECT_EQ(switcher->currentScalingMode, "Tall");
}

TEST_F(AspectRatioLayoutTest, FitterCapsTheRatioAtItsMaximumAndRelaysTheCanvasAtOnce) {
    auto* rt = content->AddComponent<RectTransform>();
    rt->Stretch();
    auto* fitter = content->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectMode::FitInParent;
    auto* custom = content->AddComponent<CustomAspectRatioFitter>();
    custom->aspectRatioFitter = fitter;
    struct Case {
        int width, height;
        Rect safe;  // empty: the whole screen
        float ratio;
    };
    // 1280 by 720 is 1.78 and is held at 1; 540 by 960 is 0.5625 and passes unchanged. The notch
    // case divides by the safe height, 1080 / 2200 = 0.491, where the whole screen would give
    // 0.462.
    const Case cases[] = {
        {1280, 720, {}, 1.0f},
        {540, 960, {}, 0.5625f},
        {1080, 2340, {0, 70, 1080, 2200}, 1080.0f / 2200.0f},  // a notch: the safe area counts
    };
    for (const auto& c : cases) {
        Screen::Set(c.width, c.height);
        if (c.safe.width > 0) Screen::SetSafeArea(c.safe);
        Frames(1);
        EXPECT_FLOAT_EQ(fitter->aspectRatio, c.ratio) << c.width << "x" << c.height;
        Rect r = rt->rect();
        EXPECT_NEAR(r.width / r.height, c.ratio, 1e-3f) << c.width << "x" << c.height;
    }
    // Idle after five frames: a ratio set by hand stays until the screen changes again.
    Frames(5);
    // 3 is above the cap of 1, so a fitter still at work would overwrite it within the next two
    // frames.
    fitter->aspectRatio = 3;
    Frames(2);
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 3.0f);
}
