#pragma once
// The music switch: shows and sets the music service's on state (which the service stores).
#include "widgets/ToggleButton.h"

class MusicToggleButton : public ToggleButton {
public:
    void OnStart() override;
    void SetIsOn(bool on) override;
    static void TurnOnMusic(bool shouldTurnOn);
};
