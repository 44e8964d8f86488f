#pragma once
// Reads the ad network ids of this build (content/config/ads.json) into NqAdSettings and the
// test-build values of AdMobController. A missing or damaged file leaves every format off.
#include <string>
#include <string_view>

/// False (after a log line) when the file is missing or not a valid configuration.
bool LoadAdConfig(const std::string& path);
/// As LoadAdConfig, from the file's text; path names it in log lines.
bool ReadAdConfig(std::string_view text, const std::string& path);
