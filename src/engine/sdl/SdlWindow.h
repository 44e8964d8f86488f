#pragma once
// The game window (SDL2) and its OpenGL 3.3 core context. With no display it opens SDL's
// offscreen driver, which still renders real GL through EGL and Mesa. As an engine subsystem it
// runs the event pump (step 1): size changes reach Screen, focus changes the focus step,
// minimising and restoring the background step, F11 toggles full screen, closing asks the
// engine to quit; every event is also handed to the listeners (the input backend). At the end
// of the frame it shows the frame and waits out the rest of the target frame time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/sdl/FramePacer.h"

union SDL_Event;
struct SDL_Window;
class Engine;

struct WindowConfig {
    int width = 540;  // portrait phone shape, in window units
    int height = 960;
    std::string title = "Tin Can Alley";
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;  // forces SDL's offscreen driver even with a display
    bool openGlEs = false;   // an OpenGL ES 3.0 context instead of OpenGL 3.3 core (as on phones)
    // A 24-bit depth and 8-bit stencil buffer, so the renderer can draw its cameras straight
    // into the window when their picture is the window's size; without it they always draw
    // into a target of the renderer's own and are copied.
    bool depthBuffer = true;
};

class SdlWindow : public EngineSubsystem {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    SdlWindow(Engine& engine, WindowConfig config = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its GL context current; false (and a log line) on failure.
    bool Open();
    bool isOpen() const { return window_ != nullptr; }
    bool offscreen() const { return offscreen_; }
    bool minimised() const { return minimised_; }
    bool fullscreen() const { return fullscreen_; }
    /// Switches to desktop full screen or back; logs and stays when the system refuses.
    void SetFullscreen(bool on);
    /// Size of the GL drawable in pixels (0 x 0 while minimised on some systems).
    std::pair<int, int> drawableSize() const;

    /// Buffer swaps so far: the frames the window has shown.
    long long swapCount() const { return swapCount_; }
    /// Called after each swap with the time the frame's work took (from the end of the wait
    /// before it to the swap's return, in seconds) and the period it was meant to fit in; the
    /// first frame, which starts the clock, is not reported.
    std::function<void(double busySeconds, double periodSeconds)> onFrameShown;

    /// Adds a listener that sees every event the pump takes; returns its id.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    /// Handles one event exactly as the pump does.
    void HandleEvent(const SDL_Event& event);

    void PollEvents() override;
    void EndFrame() override;
    void Shutdown() override;

private:
    void UpdateScreenSize();

    Engine& engine_;
    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool shownFirstFrame_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool sdlStarted_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
    FramePacer pacer_;
    long long swapCount_ = 0;
    double frameStart_ = -1;  // steady seconds when this frame's work began
};
