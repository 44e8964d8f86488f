#pragma once
// The dialogs drive their animators by names that a controller may declare as a bool or as a
// trigger ("On", "Off", "Running"). These set whichever kind the controller has, so a page works
// with either, and with no animator at all.
#include <string>

class Animator;

namespace AnimatorSwitch {
/// A bool is set to value; a trigger is fired for true and cleared for false.
void Set(Animator* animator, const std::string& parameter, bool value);
/// A trigger is fired; a bool is set to true.
void Fire(Animator* animator, const std::string& parameter);
}  // namespace AnimatorSwitch
