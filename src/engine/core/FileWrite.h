#pragma once
// Writing a whole file so that a failure cannot leave half of one: the bytes go to a temporary
// file beside it, which replaces the file only once every byte is on disk.
#include <string>
#include <string_view>

/// Writes bytes as the whole of path; false with the reason in error (the disk is full, the
/// folder cannot be written, ...), and then whatever was at path is left as it was. A path that
/// is a device or a pipe is written in place, since replacing it would remove the device.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);
