#pragma once
// The lock over the level mode on the menu: gone once the player has a best score.
#include "platform/Component.h"

class levelModeLock : public Component {
public:
    void OnStart() override;
};
