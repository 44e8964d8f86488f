/*
 * Translates between key codes and their text names through one table indexed by the numeric value
 * of the code, so the table must follow the order of the KeyCode enum.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "Escape",
    "Return",
    "KeypadEnter",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "Home",
    "Menu",
    "Space",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F11",
    "JoystickButton0",
    "JoystickButton1",
    "JoystickButton2",
    "JoystickButton3",
    "JoystickButton4",
    "JoystickButton5",
    "JoystickButton6",
    "JoystickButton7",
    "JoystickButton8",
    "JoystickButton9"};
// A list that is too short would still compile, with empty names at its end. Checking the last
// entry catches that, but not two names swapped.
static_assert(kNames.back() == "JoystickButton9", "every key needs its name");
}  // namespace

std::string_view KeyName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

KeyCode KeyFromName(std::string_view name) {
    // Only scripted input files and tools look names up, never the frame loop.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}
