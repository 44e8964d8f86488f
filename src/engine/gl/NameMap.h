#pragma once
// A map by name that is searched with the name as given (a string_view or a C string), so a
// lookup on a per-frame path makes no std::string for it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
