#pragma once
// Where the publisher's pages live. The base comes from content/config/web.json and can be
// replaced with --web-base, so tests and players can point the game at any server.
#include <string>

class WebLinks {
public:
    /// Sets the publisher's base address (no trailing slash needed).
    static void SetBase(const std::string& base);
    static const std::string& Base();
    /// The consent dialog's texts (empty when no server is configured).
    static std::string ConsentTextsUrl();
    static void ResetStatics();
};
