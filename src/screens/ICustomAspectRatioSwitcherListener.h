#pragma once
// Receives the aspect-ratio switcher's notice as a direct call instead of a message by name.
class CustomAspectRatioSwitcher;

class ICustomAspectRatioSwitcherListener {
public:
    virtual ~ICustomAspectRatioSwitcherListener() = default;
    virtual void OnCustomAspectRatioSwitcherResizeEvent(CustomAspectRatioSwitcher* sender) = 0;
};
