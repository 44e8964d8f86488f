#include "consent/AnimatorSwitch.h"

#include "platform/Animator.h"

namespace {
// The kind the animator's controller gives the parameter; a name it lacks is left to the
// animator, which logs it.
AnimatorParameterType KindOf(const Animator& a, const std::string& parameter) {
    const AnimatorController* c = a.controller.controller.get();
    const int i = c ? c->ParameterIndex(parameter) : -1;
    return i >= 0 ? c->parameters[static_cast<std::size_t>(i)].type : AnimatorParameterType::Bool;
}
}  // namespace

void AnimatorSwitch::Set(Animator* animator, const std::string& parameter, bool value) {
    if (!animator) return;
    if (KindOf(*animator, parameter) == AnimatorParameterType::Bool)
        animator->SetBool(parameter, value);
    else if (value)
        animator->SetTrigger(parameter);
    else
        animator->ResetTrigger(parameter);
}

void AnimatorSwitch::Fire(Animator* animator, const std::string& parameter) {
    if (!animator) return;
    if (KindOf(*animator, parameter) == AnimatorParameterType::Trigger)
        animator->SetTrigger(parameter);
    else
        animator->SetBool(parameter, true);
}
