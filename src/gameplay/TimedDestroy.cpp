/*
 * Schedules its object's removal once, at start, with the lifetime as the delay.
 */
#include "gameplay/TimedDestroy.h"

#include "platform/World.h"

void TimedDestroy::OnStart() {
    World::Destroy(&gameObject(), lifetime);
}

void TimedDestroy::Describe(TypeBuilder<TimedDestroy>& t) {
    t.field("lifetime", &TimedDestroy::lifetime);
}
