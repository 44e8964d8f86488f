#pragma once
// A key tapped through the scripted input path, the way a player's keyboard or remote feeds it.
#include <cstdint>

#include "engine/input/ScriptedInput.h"
#include "platform/Input.h"

/// Queues the key going down at `downFrame` and up `holdFrames` later.
inline void QueueKeyTap(ScriptedInput& input, KeyCode key, std::int64_t downFrame, int holdFrames) {
    ScriptedEvent e;
    e.type = ScriptedEvent::Type::KeyDown;
    e.key = key;
    e.frame = downFrame;
    input.Add(e);
    e.type = ScriptedEvent::Type::KeyUp;
    e.frame += holdFrames;
    input.Add(e);
}
