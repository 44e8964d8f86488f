/*
 * Decides once, at start, whether the tracking panel is made: the status must be undetermined and
 * no screen may be live. The new screen claims the instance slot itself and runs on its own, so no
 * pointer to it is kept here.
 */
#include "consent/AppTrackingTransparencyScreenManager.h"

#include "consent/AppTrackingTransparencyScreen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TrackingAuthorization.h"
#include "platform/World.h"

void AppTrackingTransparencyScreenManager::OnStart() {
    const TrackingAuthorization::Status status = TrackingAuthorization::Current().status();
    if (status == TrackingAuthorization::Status::NotApplicable) {
        Log::Debug(
            "AppTrackingTransparencyScreenManager: this platform has no tracking status to read");
        return;
    }
    if (status != TrackingAuthorization::Status::NotDetermined) {
        Log::Info("AppTrackingTransparencyScreenManager: tracking already {}",
                  TrackingStatusName(status));
        return;
    }
    if (AppTrackingTransparencyScreen::instance) return;
    const GameObject* tmpl = screenTemplate.Get();
    GameObject* screen = tmpl ? World::Instantiate(*tmpl) : nullptr;
    if (!screen || !screen->GetComponent<AppTrackingTransparencyScreen>()) {
        // Without the screen component nothing would run or close this object, so it is removed at
        // once. A missing template ends in the same error.
        if (screen) World::DestroyImmediate(screen);
        Log::Error("AppTrackingTransparencyScreenManager: no usable screen template");
    }
}

void AppTrackingTransparencyScreenManager::Describe(
    TypeBuilder<AppTrackingTransparencyScreenManager>& t) {
    t.field("screenTemplate", &AppTrackingTransparencyScreenManager::screenTemplate);
}
