/*
 * Empties the slots through a list of pointers; a new slot must be added there or it keeps its old
 * id.
 */
#include "ads/NqAdSettings.h"

void NqAdSettings::ResetStatics() {
    for (std::string* slot :
         {&AdMobAndroidAppId, &AdMobAndroidBannerId, &AdMobAndroidInterstitialId,
          &AdMobAndroidRewardedId, &AdMobAndroidRewardedInterstitialId, &AdMobAndroidAppOpenId,
          &AdMobIOSAppId, &AdMobIOSBannerId, &AdMobIOSInterstitialId, &AdMobIOSRewardedId,
          &AdMobIOSRewardedInterstitialId, &AdMobIOSAppOpenId})
        slot->clear();
}
