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
    /// The tracking explainer's texts (empty when no server is configured).
    static std::string TrackingTextsUrl();
    /// The publisher's privacy policy and ads information pages for this game (empty when no
    /// server is configured).
    static std::string PolicyPageUrl();
    static std::string AdsInfoPageUrl();
    /// The game's identifier at the publisher and the store page the rate buttons open.
    static std::string appId;
    static std::string storePage;
    /// How the game names itself to the publisher's server ("User-Agent").
    static std::string clientToken;
    static void ResetStatics();
};
