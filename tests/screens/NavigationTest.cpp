// The one key focus over 3D buttons: named neighbours first (a hidden one passes the search on),
// then the nearest button in the pressed direction; a dead end keeps the ring; the first key only
// shows where the focus is; a stick counts past two thirds of its travel; any pointer press hides
// the rings until the next key.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "display/Util.h"
#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/FocusOwner.h"
#include "platform/RectTransform.h"
#include "widgets/ButtonController.h"
#include "widgets/RubberButton.h"
#include "widgets/ToggleButton.h"

// Left, Middle and Right in a row, Below under the middle. Left names Middle to its right and
// Right below it; Middle names a hidden button to its right, which names Right.
class NavigationTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameObject& row = World::CreateObject("Row");
        left = &MakeButton<RubberButton>("Left", 300, 500, &row.transform());
        middle = &MakeButton<RubberButton>("Middle", 500, 500, &row.transform());
        right = &MakeButton<RubberButton>("Right", 700, 500, &row.transform());
        below = &MakeButton<RubberButton>("Below", 500, 300, &row.transform());
        hidden = &MakeButton<RubberButton>("Hidden", 600, 700);
        hidden->gameObject().SetActive(false);
        left->tabbingRight = {middle};
        left->tabbingDown = {right};
        middle->tabbingLeft = {left};
        middle->tabbingRight = {hidden};
        hidden->tabbingRight = {right};
        right->tabbingLeft = {middle};
        row.AddComponent<ButtonController>();
        Frames(1);
    }
    /// The buttons whose ring shows.
    std::string Ringed() const {
        std::string names;
        for (GenericButton* b : {left, middle, right, below})
            if (b->highlighter && b->highlighter->activeSelf()) names += b->name();
        return names;
    }

    GenericButton *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr,
                  *hidden = nullptr;
};

TEST_F(NavigationTest, NeighboursFirstThenGeometryAndADeadEndKeepsTheRing) {
    EXPECT_EQ(Ringed(), "") << "no key yet: the focus waits unseen on the first button";
    struct Step {
        KeyCode key;
        const char* ringed;
        const char* why;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, "Left", "the first key only shows the ring"},
        {KeyCode::RightArrow, "Middle", "a named neighbour"},
        {KeyCode::RightArrow, "Right", "the hidden neighbour passes the search on"},
        {KeyCode::DownArrow, "Below", "no neighbour named: the nearest one below"},
        {KeyCode::UpArrow, "Right", "back up to the column it came down from"},
        {KeyCode::LeftArrow, "Middle", ""},
        {KeyCode::LeftArrow, "Left", ""},
        {KeyCode::LeftArrow, "Left", "nothing to the left: the ring stays"},
        {KeyCode::DownArrow, "Right", "the named neighbour wins over the nearer one"},
    };
    for (const Step& s : steps) {
        KeyFrame(s.key);
        Frames(12);
        EXPECT_EQ(Ringed(), s.ringed) << s.why;
    }
    KeyFrame(KeyCode::Return);
    Frames(20);
    EXPECT_EQ(screen->clicks, std::vector<std::string>{"Right"});
    KeyFrame(KeyCode::JoystickButton0);  // the controller's A
    Frames(20);
    EXPECT_EQ(screen->clicks, (std::vector<std::string>{"Right", "Right"}));
}

TEST_F(NavigationTest, AStickMovesPastTwoThirdsAlongTheStrongerAxisAtMostEveryFifthOfASecond) {
    FocusOwner::SetKeyPlayer(true);  // the ring is up from the start, as on a TV
    Frames(1);
    ASSERT_EQ(Ringed(), "Left");
    TraceCapture trace;
    AxisFrames(InputAxis::Horizontal, 0.6f, 20);
    EXPECT_EQ(Ringed(), "Left") << "not two thirds of the way";
    AxisFrames(InputAxis::Horizontal, 1.0f, 30);  // half a second: moves at 0 and 0.2 s
    EXPECT_EQ(Ringed(), "Right");
    EXPECT_EQ(Played(trace, "nav"), 2u) << "the third push met the end of the row";

    AxisFrames(InputAxis::Horizontal, 0.0f, 2);
    InputState& in = InputState::Get();
    in.BeginFrame(Time::frameCount() + 1);
    in.SetAxis(InputAxis::Horizontal, InputState::kFirstController, -0.9f);
    in.SetAxis(InputAxis::Vertical, InputState::kFirstController, -0.7f);
    Frames(1);
    EXPECT_EQ(Ringed(), "Middle") << "left wins over down";
}

// Any pointer press counts as a touch, whatever it lands on: the rings go until the next key.
TEST_F(NavigationTest, APressOnAnyKindOfButtonOrOnNothingHidesTheRings) {
    auto& plain = MakeButton<GenericButton>("Plain", 200, 800);
    auto& toggle = MakeButton<ToggleButton>("Toggle", 400, 800);
    GameObject& ui = World::CreateObject("UI");
    ui.AddComponent<Canvas>();
    GameObject& flat = World::CreateObject("Flat", &ui.transform());
    auto* rt = flat.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vector2(0);
    rt->anchoredPosition = Vector2(800, 900);
    rt->sizeDelta = Vector2(100, 60);
    flat.AddComponent<CanvasImage>();
    flat.AddComponent<CanvasButton>();
    Frames(2);
    struct Case {
        const char* what;
        float x, y;
    };
    for (const Case& c : {Case{"a plain button", 200, 800}, Case{"a rubber button", 300, 500},
                          Case{"a toggle", 400, 800}, Case{"a canvas button", 800, 900},
                          Case{"nothing", 900, 100}}) {
        KeyFrame(KeyCode::DownArrow);
        Frames(5);
        ASSERT_FALSE(Util::IsTouchDetected()) << c.what;
        ASSERT_TRUE(FocusOwner::RingShown()) << c.what;
        Tap(c.x, c.y);
        Frames(20);
        EXPECT_TRUE(Util::IsTouchDetected()) << c.what;
        EXPECT_FALSE(FocusOwner::RingShown()) << c.what;
    }
    (void)plain;
    (void)toggle;
}
