/*
 * Opens web addresses and local pages by handing them to xdg-open. Callers reach a browser through
 * Browser::Current, which falls back to one that refuses everything until Set has been called.
 * Each open call checks its argument first, then goes through Launch to the launcher. The two
 * in-app calls then report themselves closed through onClosed, while OpenSystem does not.
 */
#include "engine/browser/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace {
class RefusingBrowser : public Browser {
public:
    bool OpenInApp(const std::string& url) override { return Refuse(url); }
    bool OpenLocalPage(const std::string& name) override { return Refuse(name); }
    bool OpenSystem(const std::string& url) override { return Refuse(url); }
    void ClearCache() override {}
    void Close() override {}

private:
    static bool Refuse(const std::string& what) {
        Log::Warning("Browser: no browser in this run; not opening {}", what);
        return false;
    }
};
RefusingBrowser gRefusing;
Browser* gBrowser = nullptr;

// Without slashes or a leading dot a name cannot leave the page folder: "help.html" passes,
// "../help.html" does not.
bool IsPlainPageName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}
}  // namespace

Browser& Browser::Current() {
    return gBrowser ? *gBrowser : gRefusing;
}

// Only the pointer is kept, so the browser must outlive its use here; null brings the refusing one
// back.
void Browser::Set(Browser* browser) {
    gBrowser = browser;
}

bool IsOpenableHttpsUrl(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    // The scheme must be in lower case and something must follow it, which also makes the index
    // below valid.
    if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
    const char host = url[kScheme.size()];
    if (host == '/' || host == '-') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a byte above 0x7F would be negative and count as a control character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

DesktopBrowser::DesktopBrowser(std::string webDir, Launcher launcher)
    : webDir_(std::move(webDir)), launcher_(launcher ? std::move(launcher) : Launcher(&Spawn)) {}

bool DesktopBrowser::OpenInApp(const std::string& url) {
    if (!IsOpenableHttpsUrl(url)) {
        Log::Warning("Browser: refused to open \"{}\" (only https pages and the game's own pages)",
                     url);
        return false;
    }
    const bool opened = Launch(url);
    // Runs even when the launch failed, so a caller waiting for onClosed is not left hanging; a
    // refused address returns earlier without it.
    Close();
    return opened;
}

bool DesktopBrowser::OpenSystem(const std::string& url) {
    if (!IsOpenableHttpsUrl(url)) {
        Log::Warning("Browser: refused to open \"{}\" (only https pages and the game's own pages)",
                     url);
        return false;
    }
    return Launch(url);
}

bool DesktopBrowser::OpenLocalPage(const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path page = fs::path(webDir_) / fileName;
    std::error_code ec;
    // The name is checked before the disk is touched, and the error code makes a failed lookup
    // count as no page instead of throwing.
    if (!IsPlainPageName(fileName) || !fs::is_regular_file(page, ec)) {
        Log::Warning("Browser: refused to open local page \"{}\" (not a page of {})", fileName,
                     webDir_);
        return false;
    }
    const bool opened = Launch("file://" + fs::absolute(page, ec).string());
    Close();
    return opened;
}

void DesktopBrowser::Close() {
    if (onClosed) onClosed();
}

bool DesktopBrowser::Launch(const std::string& target) {
    Log::Info("Browser: opening {}", target);
    if (launcher_({"xdg-open", target})) return true;
    Log::Warning("Browser: the system opener could not be started for {}", target);
    return false;
}

bool DesktopBrowser::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; argv must hold at least the
    // program name.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Success means the opener started, not that a page appeared.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped off the main thread: a frame never waits for the desktop.
    std::thread([pid] {
        int status = 0;
        // Without this wait the finished child would stay a zombie; its exit status is dropped.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
