#pragma once
// Where a canvas control stands for the key focus, shared by every focusable canvas control: its
// rect on the screen once its canvas is laid out, and whether the focus may rest there.
#include "platform/Screen.h"

class Component;

namespace CanvasFocusArea {
/// The control's rect in screen pixels, its canvas laid out first (empty without a RectTransform).
Rect Of(const Component& control);
/// Whether an interactable, enabled and shown control has a rect whose middle is on the screen.
bool CanTakeFocus(const Component& control, bool interactable);
}  // namespace CanvasFocusArea
