/*
 * Passes hand-made SDL events to SdlInput and checks what game code then reads from Input and
 * Screen. An event takes effect within HandleEvent, so many checks follow it directly, without a
 * frame between. Running a frame ends the down and up states, which is why the tests step a frame
 * before they look at a held or released control. The cases cover keys, controllers, mouse,
 * fingers, loss of focus and window size.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputState.h"
#include "engine/sdl/SdlInput.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "support/EngineTest.h"

// SDL events are built by hand: no window, no controller, no SDL_Init needed for the mapping.
namespace {
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The position is in pixels with y counted from the top, as SDL does it. The which argument tells
// a real mouse from the events SDL derives from a finger, which carry SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// The id ties a button to its controller, so that a later removal can find what that controller
// held.
SDL_Event Pad(Uint32 type, SDL_JoystickID id, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = id;
    e.cbutton.button = button;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

class SdlInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(&sdl);
    }
    SdlInput sdl;
};

TEST_F(SdlInputTest, KeysMapToTheGameKeysAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Some game keys have more than one source: the Back key of Android counts as Escape, and
    // Select counts as Return. The Enter key of the keypad stays a key of its own.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape},  {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_RETURN, KeyCode::Return},  {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                          {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_MENU, KeyCode::Menu},
                          {SDLK_HOME, KeyCode::Home},      {SDLK_q, KeyCode::Q},
                          {SDLK_F11, KeyCode::F11},        {SDLK_SELECT, KeyCode::Return},
                          {SDLK_SPACE, KeyCode::Space}};
    for (const auto& c : cases) {
        sdl.HandleEvent(Key(SDL_KEYDOWN, c.sym));
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.sym;
        // Ends the down state of the first press. Without this step the check that a repeat gives
        // no new press would fail.
        Frames(1);
        sdl.HandleEvent(Key(SDL_KEYDOWN, c.sym, true));
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << c.sym;
        EXPECT_TRUE(Input::GetKey(c.key)) << c.sym;
        sdl.HandleEvent(Key(SDL_KEYUP, c.sym));
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.sym;
        // Clears the release before the next case, which may use the same game key, as the first
        // two do with Escape.
        Frames(1);
    }
}

TEST_F(SdlInputTest, RemovedControllerReleasesItsButtonsAndStick) {
    sdl.HandleEvent(Pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_B));
    sdl.HandleEvent(Pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = 7;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts the stick's y axis as negative upwards, while the game's Vertical axis is
    // positive upwards, so the sign is turned and full deflection gives 1.
    stick.caxis.value = -32767;  // pushed up
    sdl.HandleEvent(stick);
    EXPECT_TRUE(Input::GetButtonDown("BButton"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    // The right button of the directional pad drives the same axis that a stick would.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Frames(1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    // No button or stick event follows a removal, so this one event has to release all that
    // controller 7 held.
    sdl.HandleEvent(removed);
    EXPECT_TRUE(Input::GetButtonUp("BButton"));
    Frames(1);
    EXPECT_FALSE(Input::GetButton("BButton"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(SdlInputTest, MouseAndFingersArriveInPixelsFromTheBottomLeft) {
    Screen::Set(540, 960);
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The game counts y from the bottom: 960 - 60 = 900.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 900, 0));
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 60));
    Frames(1);

    // A finger also makes SDL send a mouse event; the finger alone must count.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1234, 0.5f, 0.25f));
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's own finger id, here 1234, is not passed on; the game sees small numbers that start at
    // 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 0.5 * 540 = 270, and y is turned over: (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 720));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // This derived release has to be ignored too, or it would end the press while the finger is
    // still down.
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(Input::GetMouseButton(0));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 1234, 0.5f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(270, 480, 0));
}

TEST_F(SdlInputTest, FocusLossReleasesHeldKeys) {
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // A window without focus gets no further key events, so a key let go elsewhere would otherwise
    // stay held.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.HandleEvent(focus);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(SdlInputTest, WindowSizeFollowsResizesButNotMinimising) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1280;
    resized.window.data2 = 720;
    sdl.HandleEvent(resized);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // A size of 0 x 0 stands for a minimised window. It is ignored, so the last real size stays in
    // place.
    resized.window.data1 = 0;
    resized.window.data2 = 0;
    sdl.HandleEvent(resized);
    EXPECT_EQ(Screen::width(), 1280);
}
