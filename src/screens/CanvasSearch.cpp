/*
 * The lookups widen step by step, and the last, scene-wide one skips canvases whose objects are
 * inactive or destroyed.
 */
#include "screens/CanvasSearch.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/World.h"

Canvas* FindLayoutCanvas(const Component& component) {
    if (auto* own = component.GetComponent<Canvas>()) return own;
    if (auto* parent = component.gameObject().GetComponentInParent<Canvas>()) return parent;
    return World::FindObjectOfType<Canvas>();
}
