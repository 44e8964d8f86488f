/*
 * Gives a component short calls to its owner object and to the current world. Timed calls,
 * routines and messages hold no state here: they go to the world's scheduler or dispatcher with
 * this component or its owner as the target. Apart from the owner accessors and the enabled check,
 * the methods need a current world.
 */
#include "platform/Component.h"

#include "engine/core/Clock.h"
#include "engine/core/WorldState.h"
#include "platform/GameObject.h"

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    WorldState::Current()->SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::Invoke(OpName name, float delaySeconds) {
    if (destroyed_) return;
    // Due times are on the game clock, so timeScale stretches the delay: at game time 12 a delay
    // of 1.5 is due at 13.5. Invoke passes -1 as the interval.
    WorldState::Current()->scheduler().Schedule(*this, name, Clock::Get().gameTime + delaySeconds,
                                                -1);
}

void Component::InvokeRepeating(OpName name, float delaySeconds, float intervalSeconds) {
    if (destroyed_) return;
    // An interval of zero or less becomes -1, which makes the request the same as a plain Invoke.
    WorldState::Current()->scheduler().Schedule(*this, name, Clock::Get().gameTime + delaySeconds,
                                                intervalSeconds > 0 ? intervalSeconds : -1);
}

void Component::CancelInvoke(OpName name) {
    WorldState::Current()->scheduler().Cancel(*this, name.hash);
}
void Component::CancelInvoke() {
    WorldState::Current()->scheduler().CancelAll(*this);
}
bool Component::IsInvoking(OpName name) const {
    return WorldState::Current()->scheduler().IsPending(*this, name.hash);
}
bool Component::IsInvoking() const {
    return WorldState::Current()->scheduler().IsAnyPending(*this);
}

// Returns 0 when the routine is refused.
RoutineId Component::StartRoutine(Routine routine) {
    // Like the frame steps, routines run only on live, active objects.
    if (destroyed_ || !owner_->activeInHierarchy()) return 0;
    return WorldState::Current()->scheduler().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    WorldState::Current()->scheduler().Stop(id);
}
void Component::StopAllRoutines() {
    WorldState::Current()->scheduler().StopAllOf(*this);
}

void Component::SendMessage(OpName name, MessageArg arg) const {
    WorldState::Current()->SendMessage(*owner_, name, arg);
}
