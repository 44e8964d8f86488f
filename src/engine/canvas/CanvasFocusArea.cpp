/*
 * Finds a control's screen rect and decides from it whether the focus may rest there. Of lays out
 * the nearest canvas above the control before reading the rect, since a rect read earlier could be
 * stale.
 */
#include "engine/canvas/CanvasFocusArea.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace CanvasFocusArea {
Rect Of(const Component& control) {
    for (const Transform* t = &control.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            canvas->EnsureLaidOut();
            break;
        }
    const auto* rt = control.GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

bool CanTakeFocus(const Component& control, bool interactable) {
    if (!interactable || !control.enabled() || !control.gameObject().activeInHierarchy())
        return false;
    const Rect r = Of(control);
    const Vector2 middle(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // A control without a RectTransform has an empty rect and fails here. On a screen 1920 wide, a
    // middle at 1920 is already outside.
    return r.width > 0 && r.height > 0 && middle.x >= 0 && middle.y >= 0 &&
           middle.x < static_cast<float>(Screen::width()) &&
           middle.y < static_cast<float>(Screen::height());
}
}  // namespace CanvasFocusArea
