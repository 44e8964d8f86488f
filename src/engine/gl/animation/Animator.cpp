/*
 * Plays an AnimatorController on one object: it advances the current state's time, applies that
 * state's clip to the transform and moves between states. The setters write bools and triggers
 * into values_, which is indexed like the controller's parameters, and OnFrame tests the
 * transitions against it. Play, OnStart and transitions all go through Enter, which restarts the
 * time and sends the state message, and then call Pose. The controller is only read here; what
 * differs per object stays in the Animator.
 */
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace {
// A chain of transitions whose conditions all hold at once ends here within one frame.
constexpr int kMaxTransitionsPerFrame = 4;
constexpr OpName kStateEntered = "OnAnimatorStateEntered";
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .call("SetTrigger", &Animator::SetTrigger)
        .call("ResetTrigger", &Animator::ResetTrigger)
        .call("Play", &Animator::Play);
}

// Finds a parameter by both name and type for the setters, which skip their write when it returns
// -1. A name of the other type is logged as missing, so SetBool cannot write a trigger.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* c = Controller();
    int i = c ? c->ParameterIndex(name) : -1;
    if (i < 0 || c->parameters[static_cast<std::size_t>(i)].type != type) {
        Log::Error("{}: animator {} has no {} parameter \"{}\"", gameObject().path(),
                   c ? c->name : "(none)", type == AnimatorParameterType::Bool ? "bool" : "trigger",
                   name);
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (int i = Parameter(parameter, AnimatorParameterType::Bool); i >= 0) {
        // The list can still be shorter than the parameters, for example before OnStart; new
        // entries start at 0, which means false or not set.
        values_.resize(Controller()->parameters.size());
        values_[static_cast<std::size_t>(i)] = value;
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    const AnimatorController* c = Controller();
    int i = c ? c->ParameterIndex(parameter) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < values_.size() &&
           values_[static_cast<std::size_t>(i)];
}

void Animator::SetTrigger(const std::string& parameter) {
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger); i >= 0) {
        values_.resize(Controller()->parameters.size());
        values_[static_cast<std::size_t>(i)] = 1;
    }
}

void Animator::ResetTrigger(const std::string& parameter) {
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger); i >= 0) {
        values_.resize(Controller()->parameters.size());
        values_[static_cast<std::size_t>(i)] = 0;
    }
}

// Enters the state even if it is already playing, so its time restarts at 0, and poses it at once
// instead of on the next frame. An unknown name is logged and leaves the current state alone.
void Animator::Play(const std::string& state) {
    const AnimatorController* c = Controller();
    int i = c ? c->StateIndex(state) : -1;
    if (i < 0) {
        Log::Error("{}: animator {} has no state \"{}\"", gameObject().path(),
                   c ? c->name : "(none)", state);
        return;
    }
    Enter(i);
    Pose();
}

std::string_view Animator::currentState() const {
    const AnimatorController* c = Controller();
    if (!c || state_ < 0) return {};
    return c->states[static_cast<std::size_t>(state_)].name;
}

void Animator::OnStart() {
    const AnimatorController* c = Controller();
    if (!c) return;
    values_.resize(c->parameters.size());
    // A state entered by an earlier Play is kept and not replaced by the default.
    if (state_ < 0) {
        Enter(c->defaultState);
        Pose();
    }
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    // currentState returns a view into the controller, so the name is copied. state_ is set before
    // the message goes out, so a handler that asks for the current state gets the new one.
    std::string name(currentState());
    Trace::Event("animator state", {{"object", gameObject().path()}, {"state", name}});
    gameObject().SendMessage(kStateEntered, MessageArg(name));
}

void Animator::Pose() const {
    const AnimatorController* c = Controller();
    if (!c || state_ < 0) return;
    const auto& clip = c->states[static_cast<std::size_t>(state_)].clip;
    if (clip) clip->Apply(transform(), clip->WrapTime(stateTime_));
}

bool Animator::Holds(const AnimatorTransition& t) const {
    const AnimatorController& c = *Controller();
    // A negative exit time means none. stateTime_ is not wrapped, so with a 2 second clip 0.5
    // holds from 1 second on and 1.5 from 3 seconds on. A state without a clip has length 0.
    if (t.exitTime >= 0) {
        const auto& clip = c.states[static_cast<std::size_t>(state_)].clip;
        float length = clip ? clip->length() : 0;
        if (stateTime_ < t.exitTime * length) return false;
    }
    bool triggered = false;
    // All conditions must hold together; a trigger only has to be set, and its "is" value is not
    // read.
    for (const AnimatorCondition& cond : t.conditions) {
        bool value = values_[static_cast<std::size_t>(cond.parameter)] != 0;
        if (c.parameters[static_cast<std::size_t>(cond.parameter)].type ==
            AnimatorParameterType::Trigger) {
            if (!value) return false;
            triggered = true;
        } else if (value != cond.is) {
            return false;
        }
    }
    // From any state to the one playing only on a trigger: a bool that stays true would
    // otherwise restart the state every frame.
    return !(t.from < 0 && t.to == state_ && !triggered);
}

void Animator::Take(const AnimatorTransition& t) {
    const AnimatorController& c = *Controller();
    // Using up the triggers before entering keeps one trigger from also carrying the next
    // transition in the same frame.
    for (const AnimatorCondition& cond : t.conditions)
        if (c.parameters[static_cast<std::size_t>(cond.parameter)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(cond.parameter)] = 0;
    Enter(t.to);
}

void Animator::OnFrame() {
    const AnimatorController* c = Controller();
    if (!c || state_ < 0) return;
    values_.resize(c->parameters.size());
    // Triggers set before this update are used now or dropped; one set later in the frame
    // waits for the next update.
    std::vector<char>& pending = pendingTriggers_;
    pending.assign(values_.begin(), values_.end());

    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Both speeds multiply: a 0.02 second frame with speed 2 and a state speed of 0.5 adds 0.02
    // seconds.
    stateTime_ += dt * speed * c->states[static_cast<std::size_t>(state_)].speed;
    Pose();
    // Transitions from any state are searched first, in list order, so they win over those leaving
    // the current state. After each one taken, the search starts again from the state just
    // entered.
    for (int n = 0; n < kMaxTransitionsPerFrame; ++n) {
        const AnimatorTransition* next = nullptr;
        for (const auto& t : c->transitions)
            if (t.from < 0 && Holds(t)) {
                next = &t;
                break;
            }
        if (!next)
            for (const auto& t : c->transitions)
                if (t.from == state_ && Holds(t)) {
                    next = &t;
                    break;
                }
        if (!next) break;
        Take(*next);
        Pose();
    }
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (c->parameters[i].type == AnimatorParameterType::Trigger && pending[i]) values_[i] = 0;
}
