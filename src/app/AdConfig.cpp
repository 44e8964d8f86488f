/*
 * Fills the id slots from a JSON file in three steps: clear the slots, parse the text, then copy
 * the platform sections and the test values. Missing or mistyped entries become empty strings or
 * are skipped instead of raising an error, so one bad id does not stop the others from loading.
 */
#include "app/AdConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/AdMobController.h"
#include "ads/NqAdSettings.h"
#include "platform/Log.h"

namespace {
using nlohmann::json;

// An absent key and a value of another type both give an empty string: the number 123 is not
// converted to text.
std::string Text(const json& section, const char* key) {
    auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// All six targets have the same type, so the compiler does not notice swapped arguments; callers
// must keep this order.
void ReadPlatform(const json& s, std::string& app, std::string& banner, std::string& inter,
                  std::string& rewarded, std::string& rewardedInter, std::string& appOpen) {
    if (!s.is_object()) return;
    app = Text(s, "appId");
    banner = Text(s, "banner");
    inter = Text(s, "interstitial");
    rewarded = Text(s, "rewarded");
    rewardedInter = Text(s, "rewardedInterstitial");
    appOpen = Text(s, "appOpen");
}
}  // namespace

bool LoadAdConfig(const std::string& path) {
    // Cleared before the file is opened, so both early returns leave the slots empty and no ids
    // from a previous load remain.
    NqAdSettings::ResetStatics();
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Ad configuration {} is missing; every ad format is off", path);
        return false;
    }
    // The final false turns off parse exceptions; bad text gives a discarded value, tested next.
    // The object test matters too, because value() throws on anything else.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Ad configuration {} is not valid JSON; every ad format is off", path);
        return false;
    }
    using S = NqAdSettings;
    ReadPlatform(doc.value("android", json()), S::AdMobAndroidAppId, S::AdMobAndroidBannerId,
                 S::AdMobAndroidInterstitialId, S::AdMobAndroidRewardedId,
                 S::AdMobAndroidRewardedInterstitialId, S::AdMobAndroidAppOpenId);
    ReadPlatform(doc.value("ios", json()), S::AdMobIOSAppId, S::AdMobIOSBannerId,
                 S::AdMobIOSInterstitialId, S::AdMobIOSRewardedId,
                 S::AdMobIOSRewardedInterstitialId, S::AdMobIOSAppOpenId);
    // Without this section the default empty object passes the test below and all five test ids
    // become empty; a section of another type leaves them as they were.
    json test = doc.value("testUnitIds", json::object());
    if (test.is_object()) {
        AdMobController::testBannerId = Text(test, "banner");
        AdMobController::testInterstitialId = Text(test, "interstitial");
        AdMobController::testRewardedId = Text(test, "rewarded");
        AdMobController::testRewardedInterstitialId = Text(test, "rewardedInterstitial");
        AdMobController::testAppOpenId = Text(test, "appOpen");
    }
    // Emptied first so that a second load does not add the same devices twice.
    AdMobController::testDevices.clear();
    json devices = doc.value("testDevices", json::array());
    if (devices.is_array())
        for (const auto& d : devices)
            if (d.is_string()) AdMobController::testDevices.push_back(d.get<std::string>());
    return true;
}
