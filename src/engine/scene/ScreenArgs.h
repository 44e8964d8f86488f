#pragma once
// The headless driver's screen options: --screen 1080x2340, --safe-area x,y,w,h, --dpi 440.
// Bad text is logged and leaves the screen as it was.
#include <string>
#include <string_view>

class ScreenArgs {
public:
    /// The frame is drawn into a texture of the screen's size; OpenGL 4.1 and later promise
    /// textures of this many pixels a side, and the capture's memory stays in bounds.
    static constexpr int kMaxSide = 16384;
    /// Reads "WIDTHxHEIGHT"; an empty string, or the reason it is refused.
    static std::string ParseSize(std::string_view text, int& width, int& height);
    /// "WIDTHxHEIGHT" in pixels.
    static bool ApplySize(std::string_view text);
    /// "x,y,width,height" in pixels, origin bottom-left.
    static bool ApplySafeArea(std::string_view text);
    /// Dots per inch, a positive number.
    static bool ApplyDpi(std::string_view text);
};
