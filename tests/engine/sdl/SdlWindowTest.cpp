// The window through SDL's offscreen driver: events are pushed into SDL's queue and taken by
// the engine's first frame step, as a desktop's would be.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// Drives a real SDL window and engine without a display and checks what reaches the screen size,
// the components and the engine. The fixture opens the window, adds it to the engine as a
// subsystem and attaches a probe component that records focus and background calls in order. Tests
// push events into SDL's queue, where they wait until the next engine frame takes them, so each
// result is checked after a frame has run. The last test counts shown frames through the window's
// callback.
struct AppStateProbe : Component {
    std::vector<std::string> calls;
    void OnFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void OnBackground(bool paused) override {
        calls.push_back(paused ? "background" : "foreground");
    }
};

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 leaves a driver already chosen in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The registration can outlast a single test, so later tests in the same process must not
        // repeat it.
        if (!TypeRegistry::Of<AppStateProbe>())
            TypeRegistry::Register<AppStateProbe, Component>("AppStateProbe");
        EngineConfig cfg;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        window = std::make_unique<SdlWindow>(*engine, WindowConfig{});
        // A skip here leaves SetUp at once: the test body does not run and probe stays null, but
        // TearDown still does.
        if (!window->Open()) GTEST_SKIP() << "SDL's offscreen video driver is not available";
        engine->AddSubsystem(window.get());
        probe = World::CreateObject("App").AddComponent<AppStateProbe>();
    }
    void TearDown() override {
        // The window was built on the engine, so it goes first, while the engine still exists.
        window.reset();
        engine.reset();
    }
    void PushWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        // The id comes from the window whose GL context is current, so this works only after Open
        // has succeeded.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlWindow> window;
    AppStateProbe* probe = nullptr;
};

TEST_F(Window, OpensPortraitAndSetsTheScreen) {
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(window->drawableSize(), std::make_pair(540, 960));
}

TEST_F(Window, FocusAndMinimisingReachTheComponents) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // told twice, goes to the background once
    engine->RunFrame();
    EXPECT_TRUE(window->minimised());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->RunFrame();
    EXPECT_FALSE(window->minimised());
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"blur", "background", "foreground", "focus"}));
}

TEST_F(Window, ResizeReachesTheScreenAndZeroSizeIsIgnored) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 700);
    // The real window is resized and the event pushed with the same numbers, so both sources agree
    // whichever one the handler reads.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700);
    engine->RunFrame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 700);

    // A minimised window reports nothing to draw on; the screen keeps its size, so nothing
    // divides by zero.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 0, 0);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
    engine->RunFrame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 700);
    EXPECT_GT(Screen::aspect(), 0);
}

TEST_F(Window, F11TogglesFullScreenAndEveryEventReachesListeners) {
    std::vector<Uint32> seen;
    // The listener holds seen by reference, so it must not be called after the test body ends.
    int id = window->AddListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    engine->RunFrame();
    EXPECT_TRUE(window->fullscreen());
    // SDL copies an event when it is pushed, so the same struct can be sent again.
    SDL_PushEvent(&key);
    engine->RunFrame();
    EXPECT_FALSE(window->fullscreen());
    // Only key presses are counted, as toggling full screen may put window events of its own in
    // the list.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Uint32{SDL_KEYDOWN}), 2);

    window->RemoveListener(id);
    seen.clear();
    SDL_PushEvent(&key);
    engine->RunFrame();
    EXPECT_TRUE(seen.empty());
}

TEST_F(Window, ClosingAsksTheEngineToQuit) {
    EXPECT_FALSE(engine->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->RunFrame();
    EXPECT_TRUE(engine->quitRequested());
}
}  // namespace

TEST_F(Window, EveryShownFrameIsCountedAndReportsHowLongItsWorkTook) {
    std::vector<std::pair<double, double>> reports;
    window->onFrameShown = [&](double busy, double period) { reports.emplace_back(busy, period); };
    engine->RunFrames(3, 1.0 / 60);
    EXPECT_EQ(window->swapCount(), 3);
    // The first frame starts the clock; each later one reports its work against the period.
    ASSERT_EQ(reports.size(), 2u);
    for (auto [busy, period] : reports) {
        EXPECT_GE(busy, 0.0);
        // The period follows the target frame rate, not the 1/60 s step handed to RunFrames.
        EXPECT_DOUBLE_EQ(period, 1.0 / Time::targetFrameRate());
    }
    // A minimised window shows nothing: no swap, no report.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The engine still runs both frames, yet the totals stay at 3 swaps and 2 reports.
    engine->RunFrames(2, 1.0 / 60);
    EXPECT_EQ(window->swapCount(), 3);
    EXPECT_EQ(reports.size(), 2u);
}
