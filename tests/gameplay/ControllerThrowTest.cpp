// A game controller plays level 1 through SDL, as a player's pad would: an SDL virtual
// controller's left stick moves the key aim (nothing inside its dead zone), and letting go of its
// A button throws the ball.
#include <SDL.h>

#include <memory>

#include "engine/sdl/SdlInput.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/RoundFixture.h"

class ControllerThrowTest : public RoundTest {
protected:
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        input.reset();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        RoundTest::TearDown();
    }
    /// Plugs in a virtual controller with the standard layout and opens it as the game does.
    void PlugIn() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        started = true;
        input = std::make_unique<SdlInput>();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        for (int i = 0; i < 10 && input->openControllers() == 0; ++i) Frame();
        ASSERT_EQ(input->openControllers(), 1u);
    }
    /// One frame, the controller's events handed to the game first.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            SDL_PumpEvents();
            SDL_Event e;
            while (SDL_PollEvent(&e)) input->HandleEvent(e);
            Frames(1);
        }
    }
    void Stick(float x) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    }
    static int AimX() { return World::FindObjectOfType<GameController>()->keyThrow().aim().x(); }

    std::unique_ptr<SdlInput> input;
    SDL_Joystick* pad = nullptr;
    int index = -1;
    bool started = false;
};

TEST_F(ControllerThrowTest, TheStickAimsPastItsDeadZoneAndLettingGoOfAThrows) {
    Start();
    ASSERT_TRUE(engine().LoadSceneNow("level-1"));
    ASSERT_NE(WaitForBall(), nullptr);
    PlugIn();

    // a stick resting a little off its middle moves nothing
    Stick(0.15f);
    Frame(30);
    EXPECT_EQ(AimX(), KeyAim::kStartX);
    // pushed right it aims right, and stops where it is let go
    Stick(0.9f);
    Frame(20);
    int aimed = AimX();
    EXPECT_GT(aimed, KeyAim::kStartX + 5);
    Stick(0);
    Frame(10);
    EXPECT_EQ(AimX(), aimed);

    // A held throws nothing; let go, it throws the ball in hand with that aim
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Frame(30);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    Frame(2);
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    auto thrown = trace.OfType("ball thrown");
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].Get("input"), "keys");
    EXPECT_NEAR(std::stod(thrown[0].Get("swipeX")), aimed * KeyAim::kStep, 1e-4);
    EXPECT_TRUE(trace.OfType("pointer").empty());
    EXPECT_TRUE(KeyThrow::controllerUsed);
}
