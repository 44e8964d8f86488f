#pragma once
// The game's short sound effects, each synthesised from scratch with a fixed noise seed.
#include <vector>

#include "NamedSound.h"

class SoundEffects {
public:
    /// Every effect, mono 44.1 kHz, peak at -1 dBFS, edges faded to silence.
    static std::vector<NamedSound> All();
};
