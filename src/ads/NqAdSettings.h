#pragma once
// The ad network's application and unit ids, one slot per platform and format. The values are
// the publisher's configuration (content/config/ads.json, read at start-up); an empty slot
// switches that format off. Readers take a slot at the moment of each request, never a copy.
#include <string>

class NqAdSettings {
public:
    static inline std::string AdMobAndroidAppId;
    static inline std::string AdMobAndroidBannerId;
    static inline std::string AdMobAndroidInterstitialId;
    static inline std::string AdMobAndroidRewardedId;
    static inline std::string AdMobAndroidRewardedInterstitialId;
    static inline std::string AdMobAndroidAppOpenId;
    static inline std::string AdMobIOSAppId;
    static inline std::string AdMobIOSBannerId;
    static inline std::string AdMobIOSInterstitialId;
    static inline std::string AdMobIOSRewardedId;
    static inline std::string AdMobIOSRewardedInterstitialId;
    static inline std::string AdMobIOSAppOpenId;

    /// Every slot empty: no format is requested until the configuration is read.
    static void ResetStatics();
};
