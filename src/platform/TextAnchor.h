#pragma once
// Where a text block sits on its object and how its lines line up.
#include "platform/EnumNames.h"

/// Which point of the text block sits on the object (scene files number them in this order).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

/// How lines of different widths line up within the block (0 left, 1 center, 2 right).
enum class TextAlignment { Left, Center, Right };
template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"Left", "Center", "Right"};
};
