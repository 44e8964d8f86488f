#pragma once
// A full-screen cover that lives for the whole run and stays hidden; the screens lift it again
// after an app-open ad. The first one created stays; a later copy removes its own object.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "platform/WallClock.h"

class NqSplashScreen : public Component {
public:
    ObjectRef screen;

    static inline NqSplashScreen* instance = nullptr;
    static inline WallClock::TimePoint startupTime{};
    static constexpr double MIN_SECONDS_BEFORE_SPLASH_SCREEN_IS_SHOWN = 3.0;

    void OnCreate() override;
    void OnDestroy() override;

    static NqSplashScreen* GetInstance() { return instance; }
    /// Shows the cover, but only once the run is a few seconds old.
    void ShowSplashScreen();
    void HideSplashScreen();

    static void ResetStatics();
    static void Describe(TypeBuilder<NqSplashScreen>& t);
};
