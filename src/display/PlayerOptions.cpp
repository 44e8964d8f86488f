/*
 * Keeps three on/off settings in memory in front of the key-value store. The getters share Read,
 * which asks the store once and then answers from the cache; the setters share Write, which
 * updates cache and store together so the two agree.
 */
#include "display/PlayerOptions.h"

#include <optional>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace {
struct Cached {
    // An empty optional means not read yet, which is different from a stored "off".
    std::optional<bool> aimGuide, reducedMotion, fullScreen;
} gCache;

// Anything stored but exactly "true" reads as off, as the sound switch reads its own.
bool Read(std::optional<bool>& cache, const char* key) {
    if (!cache) cache = Store::GetString(key, "false") == "true";
    return *cache;
}

void Write(std::optional<bool>& cache, const char* key, bool on) {
    cache = on;
    Store::SetString(key, on ? "true" : "false");
    Log::Info("Option {} {}", key, on ? "on" : "off");
}
}  // namespace

bool PlayerOptions::AimGuide() {
    return Read(gCache.aimGuide, kAimGuideKey);
}
void PlayerOptions::SetAimGuide(bool on) {
    Write(gCache.aimGuide, kAimGuideKey, on);
}

bool PlayerOptions::ReducedMotion() {
    return Read(gCache.reducedMotion, kReducedMotionKey);
}
void PlayerOptions::SetReducedMotion(bool on) {
    Write(gCache.reducedMotion, kReducedMotionKey, on);
}

bool PlayerOptions::FullScreen() {
    return Read(gCache.fullScreen, kFullScreenKey);
}
bool PlayerOptions::SetFullScreen(bool on) {
    Write(gCache.fullScreen, kFullScreenKey, on);
    return Screen::SetFullScreen(on);
}
void PlayerOptions::RememberFullScreen(bool on) {
    // Compared first, so a window reporting the state already stored causes no write or log line.
    if (FullScreen() != on) Write(gCache.fullScreen, kFullScreenKey, on);
}
void PlayerOptions::ApplyFullScreen() {
    // A window already in the wanted state is not asked to switch.
    if (Screen::canSetFullScreen() && FullScreen() != Screen::fullScreen())
        Screen::SetFullScreen(FullScreen());
}

void PlayerOptions::ResetStatics() {
    // Only the memory is emptied; stored values stay.
    gCache = Cached{};
}
