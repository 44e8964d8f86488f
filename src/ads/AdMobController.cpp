#include "ads/AdMobController.h"

#include "platform/Trace.h"

float AdMobController::lastSoundVolume = -1.0f;
float AdMobController::lastMusicVolume = -1.0f;

void AdMobController::ResetStatics() {
    lastSoundVolume = -1.0f;
    lastMusicVolume = -1.0f;
}

void AdMobController::SetSoundVolume(float volume) {
    lastSoundVolume = volume;
    Trace::Event("ad volume", {{"kind", std::string("sound")}, {"volume", double(volume)}});
}

void AdMobController::SetMusicVolume(float volume) {
    lastMusicVolume = volume;
    Trace::Event("ad volume", {{"kind", std::string("music")}, {"volume", double(volume)}});
}
