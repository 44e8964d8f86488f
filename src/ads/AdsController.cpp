/*
 * Keeps the first controller as the shared instance; a destroyed copy leaves that pointer alone.
 */
#include "ads/AdsController.h"

#include "platform/World.h"

void AdsController::OnCreate() {
    if (_instance && _instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    _instance = this;
    World::KeepAcrossLoads(gameObject());
}

void AdsController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
