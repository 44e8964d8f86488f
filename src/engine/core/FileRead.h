#pragma once
// Reading a whole file the game was given or ships, with a cap on its size, so a wrong path
// (a device, a huge file) is a clear refusal instead of memory running out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Reads a file of at most maxBytes; nullopt with the reason in error ("cannot be opened", "is
/// larger than 16 MB", ...) otherwise. Reading stops at the cap, so a device that never ends
/// (/dev/zero) is refused too.
std::optional<std::string> ReadFileCapped(const std::string& path, std::size_t maxBytes,
                                          std::string& error);

/// As ReadFileCapped, into bytes; false (out empty) with the reason in error.
bool ReadBytesCapped(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& error);

/// The largest sound, picture or font the game reads: far past what the build makes or a system
/// font weighs.
inline constexpr std::size_t kMaxAssetFileBytes = 64u << 20;
