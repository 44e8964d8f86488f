#pragma once
// The screen the game draws on: size in pixels, safe area, dpi.
#include <functional>

#include "platform/Math.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

class Screen {
public:
    /// Width and height in pixels; never 0 (a minimised window keeps its last size).
    static int width();
    static int height();
    /// The area not covered by notches and rounded corners, in pixels, origin bottom-left.
    static Rect safeArea();
    static float dpi();
    /// Height of the whole display, including system bars.
    static int fullDisplayHeight();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    /// Set by the window, or by the headless driver (--screen, --safe-area, --dpi).
    static void Set(int width, int height);
    static void SetSafeArea(const Rect& area);
    static void SetDpi(float dpi);
    static void SetFullDisplayHeight(int height);
    static void Reset();

    /// The game's window fills the display.
    static bool fullScreen();
    /// A window that can fill the display and go back is there (a desktop window).
    static bool canSetFullScreen();
    /// Asks the window to fill the display or not; false (and a log line) where it cannot.
    static bool SetFullScreen(bool on);
    /// Set by the window: how it switches (true when it did). None: nothing can switch.
    static void SetFullScreenHandler(std::function<bool(bool)> handler);
    /// Told by the window whenever it switches, whoever asked.
    static void NoteFullScreen(bool on);
};
