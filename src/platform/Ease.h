#pragma once
// Easing curves by the names scene files and game code use.
#include <optional>
#include <string_view>

enum class Ease {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

/// The eased progress (0 at t = 0, 1 at t = 1; back and elastic curves overshoot).
float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);
