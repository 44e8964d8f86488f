/*
 * Turns the text of the screen options into calls on Screen. ReadNumbers does the splitting for
 * all three options, and the element type of the vector handed to it decides whether the parts are
 * read as whole numbers or floats. ParseSize gives its reason back as text, which ApplySize logs,
 * while the other two log their own. Each Apply method touches Screen only after every check has
 * passed.
 */
#include "engine/scene/ScreenArgs.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Screen.h"

namespace {
// Splits text at sep and reads every part as a number; false if any part is not one.
template <typename N>
bool ReadNumbers(std::string_view text, char sep, std::vector<N>& out) {
    out.clear();
    while (true) {
        std::size_t end = text.find(sep);
        std::string_view part = text.substr(0, end);
        N value{};
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Stopping short of the part's end means stray characters, so "1080px" is refused; "1080x"
        // fails on its empty last part.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return false;
        out.push_back(value);
        if (end == std::string_view::npos) return true;
        text.remove_prefix(end + 1);
    }
}
}  // namespace

std::string ScreenArgs::ParseSize(std::string_view text, int& width, int& height) {
    std::vector<int> v;
    if (!ReadNumbers(text, 'x', v) || v.size() != 2 || v[0] <= 0 || v[1] <= 0)
        return "--screen \"" + std::string(text) +
               "\" is not WIDTHxHEIGHT in pixels (e.g. 1080x2340)";
    if (v[0] > kMaxSide || v[1] > kMaxSide)
        return "--screen \"" + std::string(text) + "\" is too large: each side at most " +
               std::to_string(kMaxSide) + " pixels (the largest texture a GPU is sure to hold)";
    // Written only after every check, so a refused text leaves the caller's values alone.
    width = v[0];
    height = v[1];
    return {};
}

bool ScreenArgs::ApplySize(std::string_view text) {
    int w = 0, h = 0;
    if (std::string error = ParseSize(text, w, h); !error.empty()) {
        Log::Error("{}", error);
        return false;
    }
    Screen::Set(w, h);
    return true;
}

bool ScreenArgs::ApplySafeArea(std::string_view text) {
    std::vector<float> v;
    if (!ReadNumbers(text, ',', v) || v.size() != 4 || v[2] <= 0 || v[3] <= 0) {
        Log::Error("--safe-area \"{}\" is not x,y,width,height in pixels (e.g. 0,96,1080,2148)",
                   text);
        return false;
    }
    Screen::SetSafeArea(Rect{v[0], v[1], v[2], v[3]});
    return true;
}

bool ScreenArgs::ApplyDpi(std::string_view text) {
    std::vector<float> v;
    // Written as a negated comparison so that NaN, which from_chars reads from "nan", is refused
    // too.
    if (!ReadNumbers(text, ',', v) || v.size() != 1 || !(v[0] > 0)) {
        Log::Error("--dpi \"{}\" is not a positive number (e.g. 440)", text);
        return false;
    }
    Screen::SetDpi(v[0]);
    return true;
}
