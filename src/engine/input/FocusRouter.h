#pragma once
// Drives the key focus once a frame, after the pointer steps and before the components' frame
// steps: the keys, the d-pad and the stick reach the front dialog, else the screen, and nothing
// polls them for itself.
#include "engine/core/EngineSubsystem.h"

class FocusRouter : public EngineSubsystem {
public:
    void RouteKeys() override;
};
