#pragma once
// The sound-effect switch: shows and sets the sound service's on state (which the service stores).
#include "widgets/ToggleButton.h"

class SoundToggleButton : public ToggleButton {
public:
    void OnStart() override;
    void SetIsOn(bool on) override;
    static void TurnOnSound(bool shouldTurnOn);
};
