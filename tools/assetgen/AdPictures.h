#pragma once
// The simulated ad network's test creatives: a banner strip, a full-screen interstitial, a
// rewarded video frame, an app-open card and the close button. Each carries a striped "test"
// band so nobody takes it for a real ad; the words are laid over them by the game.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

class AdPictures {
public:
    static std::vector<std::pair<std::string, std::function<Canvas()>>> Makers();
};
