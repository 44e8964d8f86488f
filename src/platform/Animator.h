#pragma once
// A small state machine per object over shared controller data (platform/AnimatorController.h):
// its own values of the named bool and trigger parameters, the current state and how long it
// has played. Each frame it poses the object by the state's clip, then takes at most a few
// transitions whose conditions hold; triggers not used by then are cleared. Entering a state
// sends "OnAnimatorStateEntered" (the state's name) to the object and writes an "animator state"
// trace line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class Animator : public Component {
public:
    AnimatorControllerAsset controller;
    /// Playback rate of every state.
    float speed = 1;
    /// Runs on real time, so it plays while the game is paused.
    bool unscaledTime = false;

    /// Unknown names are logged and change nothing.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);
    /// Enters a state by name now (also callable by name); unknown names are logged.
    void Play(const std::string& state);

    /// The current state's name ("" before the first frame or without a controller).
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    /// Seconds the current state has played (times its speed).
    float stateTime() const { return stateTime_; }

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<Animator>& t);

private:
    const AnimatorController* Controller() const { return controller.controller.get(); }
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Enter(int state);
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Pose() const;

    std::vector<char> values_;           // per parameter: the bool, or whether the trigger is set
    std::vector<char> pendingTriggers_;  // values_ as the update began (kept to reuse memory)
    int state_ = -1;
    float stateTime_ = 0;
};
