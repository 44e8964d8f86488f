/*
 * Keeps the button and the sound service in step: OnStart adopts the service's state if it exists,
 * and SetIsOn passes each change back.
 */
#include "widgets/SoundToggleButton.h"

#include "audio/SoundFxManager.h"

void SoundToggleButton::OnStart() {
    ToggleButton::OnStart();
    SoundFxManager* sound = SoundFxManager::GetInstance();
    SetIsOn(sound ? sound->IsOn() : isOn);
}

void SoundToggleButton::SetIsOn(bool on) {
    ToggleButton::SetIsOn(on);
    TurnOnSound(on);
}

void SoundToggleButton::TurnOnSound(bool shouldTurnOn) {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->TurnOn(shouldTurnOn);
}
