#pragma once
// The navigation contract between screens: a screen writes the scene to go to (and whether an
// interstitial may show first) here, then replaces the scene by "LoadingScene". The loading
// screen itself comes with the start-up and loading flow.
#include <string>

class LoadingScreenController {
public:
    static inline std::string nextSceneName;
    static inline bool shouldShowInterstitial = false;
};
