#include "ads/AdsTypes.h"

#include "ads/AdMobController.h"
#include "platform/StaticReset.h"

void RegisterAdsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticReset::Register(&AdMobController::ResetStatics);
}
