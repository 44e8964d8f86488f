/*
 * The static isExits decides by start order: a copy that finds it unset sets it and stays, and a
 * copy that finds it set destroys its whole object.
 */
#include "gameplay/DontDestroy.h"

#include "platform/GameObject.h"
#include "platform/World.h"

void DontDestroy::OnStart() {
    if (isExits) {
        World::Destroy(&gameObject());
        return;
    }
    isExits = true;
    World::KeepAcrossLoads(gameObject());
}
