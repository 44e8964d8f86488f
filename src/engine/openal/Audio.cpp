/*
 * Holds the master volume and pause flag as plain shared state; the OpenAL backend picks them up
 * in its EndFrame, so setting them makes no sound call.
 */
#include "platform/Audio.h"

#include <cmath>

#include "platform/Log.h"

namespace {
float gMasterVolume = 1.0f;
bool gPaused = false;
}  // namespace

float Audio::masterVolume() {
    return gMasterVolume;
}

void Audio::SetMasterVolume(float volume) {
    // Written as a negation so NaN is caught too: NaN becomes 1, 1.5 becomes 1 and -0.2 becomes 0.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Log::Error("Audio: master volume {} is outside 0..1; clamped", volume);
        volume = std::isnan(volume) ? 1.0f : std::fmin(std::fmax(volume, 0.0f), 1.0f);
    }
    gMasterVolume = volume;
}

bool Audio::paused() {
    return gPaused;
}
void Audio::SetPaused(bool paused) {
    gPaused = paused;
}
