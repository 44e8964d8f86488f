/*
 * Keeps one cover object alive across scene loads and switches it on and off on request. OnCreate
 * registers the instance and the start time, which ShowSplashScreen checks before it acts.
 */
#include "screens/NqSplashScreen.h"

#include <chrono>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

void NqSplashScreen::OnCreate() {
    if (instance && instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    startupTime = WallClock::UtcNow();
    instance = this;
    if (GameObject* cover = screen.Get()) cover->SetActive(false);
    World::KeepAcrossLoads(gameObject());
}

void NqSplashScreen::OnDestroy() {
    // A later copy is destroyed too, and must not clear the pointer to the first.
    if (instance == this) instance = nullptr;
}

void NqSplashScreen::ShowSplashScreen() {
    // The threshold is kept in minutes, as the seconds over sixty.
    const double minutes =
        std::chrono::duration<double>(WallClock::UtcNow() - startupTime).count() / 60.0;
    // The sixty on both sides cancels out: at 2 s, 2/60 is below 3/60 and the cover stays hidden.
    if (minutes < MIN_SECONDS_BEFORE_SPLASH_SCREEN_IS_SHOWN / 60.0) return;
    if (GameObject* cover = screen.Get()) cover->SetActive(true);
}

void NqSplashScreen::HideSplashScreen() {
    if (GameObject* cover = screen.Get()) cover->SetActive(false);
}

void NqSplashScreen::ResetStatics() {
    instance = nullptr;
    startupTime = {};
}

void NqSplashScreen::Describe(TypeBuilder<NqSplashScreen>& t) {
    t.field("screen", &NqSplashScreen::screen)
        .call("ShowSplashScreen", &NqSplashScreen::ShowSplashScreen)
        .call("HideSplashScreen", &NqSplashScreen::HideSplashScreen);
}
