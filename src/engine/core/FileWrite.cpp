/*
 * Puts a complete byte string at a path by one of two routes. A regular file or a path where
 * nothing exists yet gets a temporary sibling that is written, synced, closed and renamed over it,
 * in that order. Anything else that exists and is no folder is opened and written directly. Both
 * routes share one write loop and report failure as the text of errno.
 */
#include "engine/core/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
namespace fs = std::filesystem;

std::string Reason(int err) {
    return std::strerror(err);
}

// Every byte, or false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the bytes: if 4 of 10 are accepted, the loop goes round
        // again with the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    // Without O_CREAT this opens only what already exists.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0 || !WriteAll(fd, bytes)) {
        error = Reason(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason(errno);
        return false;
    }
    return true;
}
}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        error = "it is a folder";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) return WriteInPlace(path, bytes, error);

    const std::string temporary = path + ".part-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because the close below can overwrite errno and hide why the write or sync
    // failed.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = Reason(err);
    }
    return ok;
}
