/*
 * Checks how focus moves among linked buttons and how a press reaches the screen. SetUp makes the
 * buttons as children of the row before adding the navigator, then runs a frame, after which the
 * first child has the focus. The tests feed in keys or stick values and read the highlighters, the
 * navigator's active button, the sounds in the trace or the screen's click list.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "display/Util.h"
#include "widgets/ButtonController.h"
#include "widgets/RubberButton.h"

// A row of three buttons under one navigator: Left, Middle, Right, each naming its neighbours;
// Left's down neighbour is Right, so a move along the wrong axis shows.
class NavigationTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameObject& row = World::CreateObject("Row");
        left = &MakeButton<RubberButton>("Left", 300, 500, &row.transform());
        middle = &MakeButton<RubberButton>("Middle", 500, 500, &row.transform());
        right = &MakeButton<RubberButton>("Right", 700, 500, &row.transform());
        left->tabbingRight = {middle};
        left->tabbingDown = {right};
        middle->tabbingLeft = {left};
        middle->tabbingRight = {right};
        right->tabbingLeft = {middle};
        navigator = row.AddComponent<ButtonController>();
        Frames(1);
    }
    // Joins the names of all lit buttons, so two lit at once would read "LeftMiddle" and fail the
    // comparison.
    std::string Highlighted() const {
        std::string names;
        for (GenericButton* b : {left, middle, right})
            if (b->highlighter->activeSelf()) names += b->name();
        return names;
    }

    GenericButton *left = nullptr, *middle = nullptr, *right = nullptr;
    ButtonController* navigator = nullptr;
};

TEST_F(NavigationTest, ArrowsFollowTheNeighbourListsAndReturnPressesTheFocusedButton) {
    EXPECT_EQ(Highlighted(), "Left") << "the first child is focused at start";
    KeyFrame(KeyCode::RightArrow);
    EXPECT_EQ(Highlighted(), "Middle");
    // This press takes the focus on to Right, which is why the left press after it lands on
    // Middle.
    KeyFrame(KeyCode::RightArrow);
    Frames(15);
    KeyFrame(KeyCode::LeftArrow);
    EXPECT_EQ(Highlighted(), "Middle");
    Frames(15);
    KeyFrame(KeyCode::LeftArrow);
    Frames(15);
    KeyFrame(KeyCode::LeftArrow);
    EXPECT_EQ(Highlighted(), "") << "no neighbour to the left: nothing stays lit";
    // The focus stays on Left although its highlight is gone, so Return still presses it.
    EXPECT_EQ(navigator->active(), left);

    KeyFrame(KeyCode::Return);
    Frames(20);
    EXPECT_EQ(screen->clicks, std::vector<std::string>{"Left"});
    KeyFrame(KeyCode::JoystickButton0);  // the controller's first button, "JoystickButtonClick"
    Frames(20);
    EXPECT_EQ(screen->clicks, (std::vector<std::string>{"Left", "Left"}));
}

TEST_F(NavigationTest, StickMovesAlongTheStrongerAxisAtMostEveryFifthOfASecond) {
    TraceCapture trace;
    AxisFrames(InputAxis::Horizontal, 1.0f, 30);  // half a second held to the right
    // The row has just two steps to the right, so the third sound comes with the focus already on
    // Right.
    EXPECT_EQ(Played(trace, "nav"), 3u) << "at 0, 0.2 and 0.4 s";
    EXPECT_EQ(navigator->active(), right);

    AxisFrames(InputAxis::Horizontal, 0.0f, 15);
    navigator->SetActiveButton(left);
    InputState& in = InputState::Get();
    in.BeginFrame(Time::frameCount() + 1);
    in.SetAxis(InputAxis::Horizontal, InputState::kFirstController, 0.9f);
    // Both axes are set for the same frame. Left's down neighbour is Right, so a vertical move
    // would light "Right" instead of "Middle".
    in.SetAxis(InputAxis::Vertical, InputState::kFirstController, -0.5f);
    Frames(1);
    EXPECT_EQ(Highlighted(), "Middle") << "right wins over down";
}
