/*
 * Reads a whole file into a string or a byte vector, up to a size cap. Both public functions go
 * through ReadInto, which leaves the container empty and a reason in error on each refusal, and
 * does not touch error on success.
 */
#include "engine/core/FileRead.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads into any container of bytes.
template <typename Bytes>
bool ReadInto(const std::string& path, std::size_t maxBytes, Bytes& out, std::string& error) {
    out.clear();
    std::error_code ec;
    // Checked first because on Linux fopen can open a folder for reading, and only the read would
    // fail.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a file";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    auto tooLarge = [&] {
        // A cap of 16 << 20 reads as "16 MB", one of 1000 as "1000 bytes".
        error = maxBytes % (1u << 20) == 0 ? fmt::format("is larger than {} MB", maxBytes >> 20)
                                           : fmt::format("is larger than {} bytes", maxBytes);
        out.clear();
        return false;
    };
    // A regular file says its size up front; devices and pipes are read until the cap.
    if (auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > maxBytes) return tooLarge();
        out.reserve(static_cast<std::size_t>(size));
    }
    char chunk[1 << 16];
    for (;;) {
        // A count of 0 means the end or a failure; ferror tells them apart after the loop.
        std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (n == 0) break;
        // Checked before the insert, even when the size was known, since a file can grow while it
        // is read. Exactly maxBytes is still accepted.
        if (out.size() + n > maxBytes) return tooLarge();
        out.insert(out.end(), chunk, chunk + n);
    }
    if (std::ferror(file.get())) {
        error = "cannot be read";
        out.clear();
        return false;
    }
    return true;
}
}  // namespace

std::optional<std::string> ReadFileCapped(const std::string& path, std::size_t maxBytes,
                                          std::string& error) {
    std::string text;
    if (!ReadInto(path, maxBytes, text, error)) return std::nullopt;
    return text;
}

bool ReadBytesCapped(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}
