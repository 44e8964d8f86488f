/*
 * Gives store tests scratch folders, captured log lines, whole-file reads and writes, and a way to
 * run code in a separate process. TempDir and LogLines undo in their destructors what their
 * constructors set up. A LogLines sees only lines logged during its lifetime, so create it before
 * the step whose errors count.
 */
#pragma once
// Small helpers for the store tests: a scratch folder, captured log lines, a child process.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TempDir.h"

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // Gives each TempDir in this process its own folder name, even when several exist at once.
        static int counter = 0;
        path_ = FreshTempDir("tincan-store-" + std::to_string(counter++));
    }
    ~TempDir() {
        std::error_code ec;
        // A folder left without owner permissions could not be emptied, so they are added back
        // first. The error_code overloads report failures without throwing from the destructor.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

class LogLines {
public:
    LogLines() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    ~LogLines() { Log::RemoveListener(id_); }
    // The listener captures this, and a copy would remove the same id a second time.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool HasError(std::string_view part) const {
        for (const auto& e : errors) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    int id_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs body in a forked child and returns what it reported: empty means it passed.
inline std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = body();
        ssize_t written = write(fds[1], report.data(), report.size());
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // While the parent held this write end open, the read loop would never reach end of file.
    close(fds[1]);
    std::string report;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waits only after draining the pipe, since a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child did not exit cleanly)";
    return report;
}

}  // namespace store_test
