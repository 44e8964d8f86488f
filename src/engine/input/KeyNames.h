#pragma once
// Key names as scripted input files and the trace write them ("Escape", "A", "JoystickButton1").
#include <string_view>

#include "platform/Input.h"

/// The key's name; "None" for KeyCode::None or a value out of range.
std::string_view KeyName(KeyCode key);
/// The key of a name, or KeyCode::None when no key has it.
KeyCode KeyFromName(std::string_view name);
