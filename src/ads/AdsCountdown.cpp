/*
 * Keeps the countdown in a static cache over the store; both public operations fetch first, so
 * callers need no set-up call.
 */
#include "ads/AdsCountdown.h"

#include <algorithm>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {
constexpr int kLowest = -100;
}

void AdsCountdown::FetchCountdownValue() {
    // initialValue matters only here, so it must be set before the first fetch.
    if (!isInitialized) coundownValue = Store::GetInt(KEY, initialValue);
    isInitialized = true;
}

void AdsCountdown::DecreaseCountdown() {
    FetchCountdownValue();
    // From 1 this gives 0, which allows ads; -100 stays -100.
    coundownValue = std::max(coundownValue - 1, kLowest);
    Store::SetInt(KEY, coundownValue);
}

bool AdsCountdown::CanDisplayFullscreenAds() {
    FetchCountdownValue();
    Log::Debug("AdsCountdown::CanDisplayFullscreenAds(), coundownValue={}", coundownValue);
    return coundownValue <= 0;
}

void AdsCountdown::ResetStatics() {
    coundownValue = 0;
    isInitialized = false;
    initialValue = 0;
}
