/*
 * Takes its starting state from the music service, and SetIsOn updates the toggle first and then
 * the service, if one exists.
 */
#include "widgets/MusicToggleButton.h"

#include "audio/MusicManager.h"

void MusicToggleButton::OnStart() {
    ToggleButton::OnStart();
    SetIsOn(MusicManager::mIsOn);
}

void MusicToggleButton::SetIsOn(bool on) {
    ToggleButton::SetIsOn(on);
    TurnOnMusic(on);
}

void MusicToggleButton::TurnOnMusic(bool shouldTurnOn) {
    if (MusicManager* music = MusicManager::GetInstance()) music->TurnOn(shouldTurnOn, true);
}
