#pragma once
// The music loops: two cheerful title tunes and a calm one to play under a level.
#include <vector>

#include "NamedSound.h"

class Music {
public:
    /// Every loop, stereo 44.1 kHz, peak at -6 dBFS, seamless from end to start.
    static std::vector<NamedSound> All();
};
