#pragma once
// Where a text block sits on its object and how its lines line up.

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

/// How lines of different widths line up within the block (0 left, 1 center, 2 right).
enum class TextAlignment { Left, Center, Right };
