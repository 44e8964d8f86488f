#pragma once
// Web pages shown to the player: the in-app browser and the system's opener (which leaves the
// app). Only https addresses and the game's own local pages (content/web) are opened; anything
// else is refused with a log line, since the addresses can come from outside.
#include <functional>
#include <string>

class Browser {
public:
    virtual ~Browser() = default;
    /// Opens an https page in the in-app browser; false when refused.
    virtual bool OpenInApp(const std::string& url) = 0;
    /// Opens a local page by file name (e.g. "noConnection.html"); false when refused.
    virtual bool OpenLocalPage(const std::string& fileName) = 0;
    /// Opens an https page with the system's opener; false when refused.
    virtual bool OpenSystem(const std::string& url) = 0;
    virtual void ClearCache() = 0;
    virtual void Close() = 0;
    /// Runs when the in-app browser has closed (main thread).
    std::function<void()> onClosed;

    /// The game's browser; one that refuses everything until a backend is set.
    static Browser& Current();
    static void Set(Browser* browser);
};

/// Whether url is an https address with a host and nothing that could be read as an option or
/// a second argument (no spaces or control characters, no leading '-').
bool IsOpenableHttpsUrl(const std::string& url);
