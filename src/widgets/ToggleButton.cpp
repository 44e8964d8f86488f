/*
 * Adds a state to the rubber button's click. Taps and keys both flip isOn first, then send the
 * click, then call the virtual SetIsOn, so click handlers already see the new state and subclasses
 * can act on it.
 */
#include "widgets/ToggleButton.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void ToggleButton::Describe(TypeBuilder<ToggleButton>& t) {
    t.field("isOn", &ToggleButton::isOn)
        .field("onState", &ToggleButton::onState)
        .field("offState", &ToggleButton::offState)
        .call("SetIsOn", &ToggleButton::SetIsOn);
}

void ToggleButton::OnCreate() {
    RubberButton::OnCreate();
    // A reference set in the scene is kept; the child's name is only a fallback.
    if (!onState)
        if (Transform* on = transform().Find("On")) onState = &on->gameObject();
    if (!offState)
        if (Transform* off = transform().Find("Off")) offState = &off->gameObject();
}

void ToggleButton::OnStart() {
    RubberButton::OnStart();
    ShowState();
}

void ToggleButton::SetIsOn(bool on) {
    isOn = on;
    ShowState();
}

void ToggleButton::ShowState() {
    if (GameObject* on = onState.Get()) on->SetActive(isOn);
    if (GameObject* off = offState.Get()) off->SetActive(!isOn);
}

void ToggleButton::DoneZoomOut() {
    isOn = !isOn;
    TellContainer("MouseUpFromButton");
    SendClick();
    mIsClicked = IsValidClick();
    SetIsOn(isOn);
    isMouseDown = false;
    // Comes after SetIsOn, so an override that switches the sound service has taken effect before
    // the click sound is requested.
    PlaySharedClickSound();
    HideDownState();
}

void ToggleButton::HandleKeyDownFromNonTouch() {
    isOn = !isOn;
    TellContainer("MouseUpFromButton");
    SendClick();
    SetIsOn(isOn);
    PlaySharedClickSound();
}
