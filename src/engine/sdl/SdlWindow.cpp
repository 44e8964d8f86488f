#include "engine/sdl/SdlWindow.h"

#include <chrono>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/StartupTimeline.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
// No X11 or Wayland display: the offscreen driver still gives a real GL context.
bool NoDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (!x || !*x) && (!wayland || !*wayland);
}

// While minimised nothing is shown, so the loop need not spin faster than this.
constexpr int kMinimisedFps = 15;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SdlWindow::SdlWindow(Engine& engine, WindowConfig config)
    : engine_(engine), config_(std::move(config)) {}

SdlWindow::~SdlWindow() {
    // Only the engine's address is compared, so the engine is called just when it is still the
    // current one.
    if (Engine::Current() == &engine_) engine_.RemoveSubsystem(this);
    Shutdown();
}

bool SdlWindow::Open() {
    if (window_) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool noDisplay = !config_.offscreen && (!driver || !*driver) && NoDisplay();
    if (config_.offscreen || noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A player who starts the game from a shell without a display would otherwise see nothing
    // happen and hear of no reason.
    if (noDisplay)
        Log::Warning(
            "No display (DISPLAY and WAYLAND_DISPLAY are unset): the game runs invisibly on the "
            "offscreen video driver");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: SDL video cannot start: {}", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    StartupTimeline::Mark("SDL video");
    const char* current = SDL_GetCurrentVideoDriver();
    offscreen_ = current && std::string(current) == "offscreen";

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config_.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config_.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config_.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, config_.depthBuffer ? 8 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = config_.width > 0 ? config_.width : 540;
    int height = config_.height > 0 ? config_.height : 960;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Error("Window: cannot be created: {}", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error("Window: no {} context: {}",
                   config_.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (config_.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config_.vsync) SDL_GL_SetSwapInterval(0);

    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0) {
        int w = 0, pixels = 0;
        SDL_GetWindowSize(window_, &w, nullptr);
        SDL_GL_GetDrawableSize(window_, &pixels, nullptr);
        Screen::SetDpi(w > 0 && pixels > 0 ? dpi * static_cast<float>(pixels) / w : dpi);
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.h > 0)
        Screen::SetFullDisplayHeight(mode.h);
    UpdateScreenSize();
    if (config_.fullscreen) SetFullscreen(true);
    // Only a window on a display fills it; an offscreen one keeps the size it was asked for.
    if (!offscreen_)
        Screen::SetFullScreenHandler([this](bool on) {
            SetFullscreen(on);
            return fullscreen_ == on;
        });
    StartupTimeline::Mark("window and GL context");
    Log::Info("Window {}x{} open ({} driver)", Screen::width(), Screen::height(),
              current ? current : "?");
    return true;
}

std::pair<int, int> SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    // Without a window the result is 0 x 0, which UpdateScreenSize ignores.
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::UpdateScreenSize() {
    auto [w, h] = drawableSize();
    // A minimised window may report 0 x 0; the screen keeps its last real size.
    if (w > 0 && h > 0) Screen::Set(w, h);
}

void SdlWindow::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("Window: full screen {} refused: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    Screen::NoteFullScreen(on);
    UpdateScreenSize();
}

int SdlWindow::AddListener(Listener listener) {
    // Ids count upwards and are not reused, so a stale id cannot remove a newer listener. They are
    // needed because std::function objects cannot be compared with each other.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SdlWindow::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag makes each minimise send one background message, even if the event
                    // repeats.
                    if (!minimised_) {
                        minimised_ = true;
                        engine_.SendBackground(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Shown and maximised events also arrive for a window that was never
                    // minimised; without this test the engine would be told of a return it never
                    // left for.
                    if (minimised_) {
                        minimised_ = false;
                        // The size is refreshed first, so code reacting to the return already sees
                        // the current one.
                        UpdateScreenSize();
                        engine_.SendBackground(false);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine_.SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Ignoring repeats keeps a held F11 from flipping back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
            break;
        default:
            break;
    }
    // A listener may remove itself while it runs; iterate over a copy.
    auto listeners = listeners_;
    // Because of the copy, a listener removed by an earlier one still gets this event, and one
    // added now waits for the next.
    for (auto& [id, listener] : listeners) listener(e);
}

void SdlWindow::PollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlWindow::EndFrame() {
    if (!window_) return;
    if (!minimised_) {
        SDL_GL_SwapWindow(window_);
        // The offscreen driver's window is a pbuffer, whose swap neither flushes nor waits: a
        // software rasteriser would queue frame after frame of the window's draws (tens of
        // MB) and the frame's time would leave out its drawing. Done here, as a window's swap
        // does it.
        if (offscreen_) glFinish();
        ++swapCount_;
    }
    // Start-up is measured to this line.
    if (!shownFirstFrame_)
        Log::Info("First frame on screen ({})", StartupTimeline::Finish("first frame"));
    shownFirstFrame_ = true;
    const int fps = minimised_ ? kMinimisedFps : Time::targetFrameRate();
    if (onFrameShown && frameStart_ >= 0 && !minimised_ && fps > 0)
        onFrameShown(SteadySeconds() - frameStart_, 1.0 / fps);
    // Nobody watches an offscreen window (tests, captures, benchmarks): no waiting there.
    if (!offscreen_) pacer_.SleepUntilNextFrame(fps);
    frameStart_ = SteadySeconds();
}

void SdlWindow::Shutdown() {
    if (window_ && !offscreen_) Screen::SetFullScreenHandler(nullptr);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
}
