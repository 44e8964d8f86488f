/*
 * Maps a progress value t to an eased value for a chosen curve, and converts between curves and
 * their names. Evaluate settles both ends first, so the formulas in its switch work on numbers
 * strictly between 0 and 1. The bounce curves share one helper, and both name lookups scan the
 * same table. Nothing here keeps state between calls.
 */
#include "platform/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas with the same steepness, each shifted along t and raised. As d * d equals n, the
// first one reaches exactly 1 at t = 1 / d.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // The comma operator shifts t before it is squared: t = 0.5 becomes about -0.045, and the
    // result is about 0.766.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    const char* name;
};
// A new curve needs a row here as well as a case in Evaluate. Without the row EaseFromName cannot
// find it and EaseName reports "linear".
constexpr Named kNames[] = {
    {Ease::linear, "linear"},
    {Ease::spring, "spring"},
    {Ease::easeInQuad, "easeInQuad"},
    {Ease::easeOutQuad, "easeOutQuad"},
    {Ease::easeInOutQuad, "easeInOutQuad"},
    {Ease::easeInCubic, "easeInCubic"},
    {Ease::easeOutCubic, "easeOutCubic"},
    {Ease::easeInOutCubic, "easeInOutCubic"},
    {Ease::easeInQuart, "easeInQuart"},
    {Ease::easeOutQuart, "easeOutQuart"},
    {Ease::easeInOutQuart, "easeInOutQuart"},
    {Ease::easeInQuint, "easeInQuint"},
    {Ease::easeOutQuint, "easeOutQuint"},
    {Ease::easeInOutQuint, "easeInOutQuint"},
    {Ease::easeInSine, "easeInSine"},
    {Ease::easeOutSine, "easeOutSine"},
    {Ease::easeInOutSine, "easeInOutSine"},
    {Ease::easeInExpo, "easeInExpo"},
    {Ease::easeOutExpo, "easeOutExpo"},
    {Ease::easeInOutExpo, "easeInOutExpo"},
    {Ease::easeInCirc, "easeInCirc"},
    {Ease::easeOutCirc, "easeOutCirc"},
    {Ease::easeInOutCirc, "easeInOutCirc"},
    {Ease::easeInBounce, "easeInBounce"},
    {Ease::easeOutBounce, "easeOutBounce"},
    {Ease::easeInOutBounce, "easeInOutBounce"},
    {Ease::easeInBack, "easeInBack"},
    {Ease::easeOutBack, "easeOutBack"},
    {Ease::easeInOutBack, "easeInOutBack"},
    {Ease::easeInElastic, "easeInElastic"},
    {Ease::easeOutElastic, "easeOutElastic"},
    {Ease::easeInOutElastic, "easeInOutElastic"},
    {Ease::punch, "punch"},
};
}  // namespace

// Progress outside 0..1 is held at the end values, so callers may overshoot.
float Evaluate(Ease e, float t) {
    if (t <= 0) return e == Ease::punch ? 0.0f : 0.0f;
    // Punch returns to its start, while the other curves finish at 1. Settling the ends here also
    // gives exact values where a formula only comes close: easeInExpo at 0 would give 2^-10, about
    // 0.001.
    if (t >= 1) return e == Ease::punch ? 0.0f : 1.0f;
    // c1 sets how far the back curves overshoot: easeOutBack peaks at about 1.1 near t = 0.58. c2
    // is the larger amount for the in-out form.
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (e) {
        case Ease::linear:
            return t;
        case Ease::spring:
            // Both terms with 1 - t fade out towards the end, which leaves t itself and brings the
            // curve to 1.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                   (1 + 1.2f * (1 - t));
        case Ease::easeInQuad:
            return t * t;
        case Ease::easeOutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::easeInOutQuad:
            // The in-out curves join two halves at 0.5. Here t = 0.25 gives 0.125, and t = 0.75
            // gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::easeInCubic:
            return t * t * t;
        case Ease::easeOutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::easeInOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::easeInQuart:
            return t * t * t * t;
        case Ease::easeOutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::easeInOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::easeInQuint:
            return t * t * t * t * t;
        case Ease::easeOutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::easeInOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::easeOutSine:
            return std::sin(t * kPi / 2);
        case Ease::easeInOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::easeInExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::easeOutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::easeInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::easeInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::easeInBounce:
            // The ease-in form is the ease-out form turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::easeOutBounce:
            return OutBounce(t);
        case Ease::easeInOutBounce:
            // Each half runs the whole bounce at double speed: t = 0.25 uses OutBounce(0.5), about
            // 0.766, and gives about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::easeInBack:
            // Goes below 0 before it rises, about -0.088 at t = 0.5, so callers must accept values
            // outside 0..1.
            return c3 * t * t * t - c1 * t * t;
        case Ease::easeOutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::easeInOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::easeInElastic:
            // The sine repeats every 0.3 of t while the power of two grows. The 10.75 shift puts
            // the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::easeOutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::easeInOutElastic: {
            const float c5 = 2 * kPi / 4.5f;
            // At t = 0.5 the sine is -1 in both branches, so each gives 0.5 and the halves meet.
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
        // Five half waves: t = 0.1 gives 0.81 and t = 0.3 gives -0.49.
        case Ease::punch:
            // Out and back with a few shrinking swings: 0 at both ends.
            return std::sin(t * kPi * 5) * std::pow(1 - t, 2.0f);
    }
    // Reached only by an Ease value with no case above, which then behaves as linear.
    return t;
}

// The match is exact, including case. An unknown name gives nullopt, so the caller can tell it
// from a real "linear".
std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& n : kNames)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "linear";
}
