#pragma once
// The headless driver's screen options: --screen 1080x2340, --safe-area x,y,w,h, --dpi 440.
// Bad text is logged and leaves the screen as it was.
#include <string_view>

class ScreenArgs {
public:
    /// "WIDTHxHEIGHT" in pixels.
    static bool ApplySize(std::string_view text);
    /// "x,y,width,height" in pixels, origin bottom-left.
    static bool ApplySafeArea(std::string_view text);
    /// Dots per inch, a positive number.
    static bool ApplyDpi(std::string_view text);
};
