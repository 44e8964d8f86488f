/*
 * Fills the ad unit ids and test settings from a JSON file. LoadAdConfig reads the file under a
 * size cap and passes the text to ReadAdConfig, which can also be called directly with text. Both
 * empty the NqAdSettings slots first, so a failure on the way returns false with the formats off.
 * Missing or mistyped entries inside a valid object are not failures: they just leave their slot
 * empty.
 */
#include "app/AdConfig.h"

#include <filesystem>
#include <optional>

#include "ads/AdMobController.h"
#include "ads/NqAdSettings.h"
#include "engine/core/JsonReader.h"
#include "platform/Log.h"

namespace {
using nlohmann::json;

// The type is checked before get, which would throw on a number or null; such a value reads as an
// empty string instead.
std::string Text(const json& section, const char* key) {
    auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The targets are all plain strings, so the compiler cannot catch two swapped arguments; keep both
// calls in this order.
void ReadPlatform(const json* s, std::string& app, std::string& banner, std::string& inter,
                  std::string& rewarded, std::string& rewardedInter, std::string& appOpen) {
    if (!s || !s->is_object()) return;
    app = Text(*s, "appId");
    banner = Text(*s, "banner");
    inter = Text(*s, "interstitial");
    rewarded = Text(*s, "rewarded");
    rewardedInter = Text(*s, "rewardedInterstitial");
    appOpen = Text(*s, "appOpen");
}
}  // namespace

bool LoadAdConfig(const std::string& path) {
    NqAdSettings::ResetStatics();
    std::error_code ec;
    // With the error code, a failed lookup does not throw and is treated like a missing file.
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("Ad configuration {} is missing; every ad format is off", path);
        return false;
    }
    std::string why;
    auto text = ReadFileCapped(path, kMaxJsonFileBytes, why);
    if (!text) {
        Log::Error("Ad configuration {} {}; every ad format is off", path, why);
        return false;
    }
    return ReadAdConfig(*text, path);
}

bool ReadAdConfig(std::string_view text, const std::string& path) {
    NqAdSettings::ResetStatics();
    std::string why;
    std::optional<json> parsed = ParseJson(text, why);
    // A valid document such as [] parses but is refused here, since the members below are looked
    // up by name.
    if (!parsed || !parsed->is_object()) {
        Log::Error("Ad configuration {}: {}; every ad format is off", path,
                   parsed ? "not a JSON object" : why);
        return false;
    }
    const json& doc = *parsed;
    using S = NqAdSettings;
    ReadPlatform(JsonMember(doc, "android"), S::AdMobAndroidAppId, S::AdMobAndroidBannerId,
                 S::AdMobAndroidInterstitialId, S::AdMobAndroidRewardedId,
                 S::AdMobAndroidRewardedInterstitialId, S::AdMobAndroidAppOpenId);
    ReadPlatform(JsonMember(doc, "ios"), S::AdMobIOSAppId, S::AdMobIOSBannerId,
                 S::AdMobIOSInterstitialId, S::AdMobIOSRewardedId,
                 S::AdMobIOSRewardedInterstitialId, S::AdMobIOSAppOpenId);
    const json* test = JsonMember(doc, "testUnitIds");
    // Without this object the test ids keep their earlier values; with it, a key left out empties
    // its id.
    if (test && test->is_object()) {
        AdMobController::testBannerId = Text(*test, "banner");
        AdMobController::testInterstitialId = Text(*test, "interstitial");
        AdMobController::testRewardedId = Text(*test, "rewarded");
        AdMobController::testRewardedInterstitialId = Text(*test, "rewardedInterstitial");
        AdMobController::testAppOpenId = Text(*test, "appOpen");
    }
    // Cleared first so that a second read replaces the list instead of adding to it. Entries that
    // are not strings are skipped.
    AdMobController::testDevices.clear();
    const json* devices = JsonMember(doc, "testDevices");
    if (devices && devices->is_array())
        for (const auto& d : *devices)
            if (d.is_string()) AdMobController::testDevices.push_back(d.get<std::string>());
    return true;
}
