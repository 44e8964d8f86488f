#pragma once
// Input from SDL2 events: mouse, touch, keyboard, game controllers and window size.
// It maps events the window's pump hands it onto the input state; it pumps no events itself.
// Implements: primary pointer (left, right, middle mouse buttons; the first finger), touches,
// the game's keys, controller buttons and D-pad (as arrows), the left stick as the axes,
// controller hot-plug, screen size from the window. Not: text input, other mouse buttons.
#include <cstdint>
#include <map>

#include "engine/core/EngineSubsystem.h"

union SDL_Event;
struct _SDL_GameController;

class SdlInput : public EngineSubsystem {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Starts the input frame, so this frame's flags are cleared even when no event comes.
    void PollEvents() override;
    /// Maps one event onto the input state.
    void HandleEvent(const SDL_Event& event);
    /// Closes every open controller.
    void Shutdown() override;

    std::size_t openControllers() const { return controllers_.size(); }

private:
    void BeginFrame();
    int FingerSlot(std::int64_t sdlFinger, bool create);
    std::map<std::int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
    std::map<std::int64_t, int> fingers_;                       // SDL finger id -> our id
};
