#pragma once
// Where the round's pop-ups may go: inside the view and under the score card.
#include "platform/Math.h"

class Camera;

namespace PopUpPlacement {
/// The lowest screen y (pixels from the bottom) the score card covers where it rests when
/// shown, or the screen's top when there is no card.
float CardBottomOnScreen();
/// Moves a screen point (pixels) so that a box of half size `half` (pixels) around it lies on
/// the screen and under the card; `rowsBelow` more of its heights lower for the pop-ups that
/// come second.
Vector3 ClampUnderCard(Vector3 screen, Vector2 half, float rowsBelow = 0);
}  // namespace PopUpPlacement
