/*
 * Destroys its object at start if "BestScore" is above 0; unset reads as 0.
 */
#include "gameplay/levelModeLock.h"

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/World.h"

void levelModeLock::OnStart() {
    if (Store::GetInt("BestScore", 0) > 0) World::Destroy(&gameObject());
}
