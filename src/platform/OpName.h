#pragma once
// Operation and message names, hashed once so dispatch never compares strings.
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

/// A name by which operations are called; keeps its text for log lines.
struct OpName {
    std::uint64_t hash = 0;
    std::string_view text;
    constexpr OpName() = default;
    constexpr OpName(const char* s) : hash(HashName(s)), text(s) {}
    constexpr OpName(std::string_view s) : hash(HashName(s)), text(s) {}
    OpName(const std::string& s) : hash(HashName(s)), text(s) {}
    constexpr bool empty() const { return text.empty(); }
};
