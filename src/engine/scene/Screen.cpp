/*
 * Keeps the size, density, safe area and full screen state of the screen in one static record that
 * the getters read. Setters refuse bad numbers with a logged error and leave the old value in
 * place. Full screen is asked for through an installed handler, while the flag itself changes
 * through NoteFullScreen.
 */
#include "platform/Screen.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/StaticReset.h"

namespace {
// A portrait phone at a modest density, until the window or the command line says otherwise.
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    bool safeAreaSet = false;  // otherwise the safe area is the whole screen
    Rect safeArea;
    int fullDisplayHeight = 0;  // 0: the screen height
    bool fullScreen = false;
    std::function<bool(bool)> fullScreenHandler;
};

ScreenState& State() {
    static ScreenState& state = []() -> ScreenState& {
        static ScreenState s;
        // Reset calls State() again, so this callback must not run before the initialiser here has
        // returned.
        StaticReset::Register([] { Screen::Reset(); });
        return s;
    }();
    return state;
}

Rect FullScreen() {
    return Rect{0, 0, static_cast<float>(State().width), static_cast<float>(State().height)};
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    if (!s.safeAreaSet) return FullScreen();
    // A safe area set for a larger screen is cut down to the screen it is used on.
    Rect r = s.safeArea;
    float x0 = std::fmax(r.x, 0.0f), y0 = std::fmax(r.y, 0.0f);
    // On a 540x960 screen an area of 0,40,1080,2000 ends at x 540 and y 960, which gives
    // 0,40,540,920. The stored area is not changed, so a larger screen later gets more of it back.
    // An area wholly outside the screen leaves nothing, and the full screen is used.
    float x1 = std::fmin(r.x + r.width, static_cast<float>(s.width));
    float y1 = std::fmin(r.y + r.height, static_cast<float>(s.height));
    if (x1 <= x0 || y1 <= y0) return FullScreen();
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

float Screen::dpi() {
    return State().dpi;
}

int Screen::fullDisplayHeight() {
    const ScreenState& s = State();
    return s.fullDisplayHeight > 0 ? s.fullDisplayHeight : s.height;
}

void Screen::Set(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size {}x{} refused: both must be positive; keeping {}x{}", width, height,
                   State().width, State().height);
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetSafeArea(const Rect& area) {
    // Written as a negated test so that a NaN width or height is refused too; width <= 0 would let
    // it through.
    if (!(area.width > 0 && area.height > 0) || !std::isfinite(area.x) || !std::isfinite(area.y)) {
        Log::Error("Safe area {},{},{},{} refused: it needs a positive size", area.x, area.y,
                   area.width, area.height);
        return;
    }
    State().safeAreaSet = true;
    State().safeArea = area;
}

void Screen::SetDpi(float dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        Log::Error("Screen dpi {} refused: it must be positive; keeping {}", dpi, State().dpi);
        return;
    }
    State().dpi = dpi;
}

void Screen::SetFullDisplayHeight(int height) {
    if (height <= 0) {
        Log::Error("Full display height {} refused: it must be positive", height);
        return;
    }
    State().fullDisplayHeight = height;
}

void Screen::Reset() {
    // This also drops the full screen handler, so SetFullScreen returns false until one is
    // installed again.
    State() = ScreenState{};
}

bool Screen::fullScreen() {
    return State().fullScreen;
}

bool Screen::canSetFullScreen() {
    return static_cast<bool>(State().fullScreenHandler);
}

bool Screen::SetFullScreen(bool on) {
    if (!State().fullScreenHandler) {
        Log::Info("Full screen {}: no window here can switch", on ? "on" : "off");
        return false;
    }
    if (on == State().fullScreen) return true;
    // The flag is not set here: the handler may fail, and fullScreen() changes once NoteFullScreen
    // is told the outcome.
    return State().fullScreenHandler(on);
}

void Screen::SetFullScreenHandler(std::function<bool(bool)> handler) {
    State().fullScreenHandler = std::move(handler);
}

void Screen::NoteFullScreen(bool on) {
    State().fullScreen = on;
}
