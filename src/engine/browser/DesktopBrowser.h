#pragma once
// platform/Browser.h on the desktop: both the in-app browser and the system opener start
// xdg-open with the address as its one argument (no shell in between). A desktop browser lives
// outside the game, so the in-app browser reports itself closed as soon as the page is handed
// over. Tests and headless runs pass a launcher that only records.
#include <functional>
#include <string>
#include <vector>

#include "platform/Browser.h"

class DesktopBrowser : public Browser {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    /// webDir: the folder of the local pages; launcher: runs argv (default: spawns it).
    explicit DesktopBrowser(std::string webDir, Launcher launcher = {});

    bool OpenInApp(const std::string& url) override;
    bool OpenLocalPage(const std::string& fileName) override;
    bool OpenSystem(const std::string& url) override;
    void ClearCache() override {}
    void Close() override;

    /// Starts argv[0] with the arguments, without a shell; false when it could not start.
    static bool Spawn(const std::vector<std::string>& argv);

private:
    bool Launch(const std::string& target);
    std::string webDir_;
    Launcher launcher_;
};
