#pragma once
// Flat interface layers drawn over the 3D view (the canvas) take the pointer before the
// colliders under them. They hook in here, so input needs to know nothing about them.
#include "platform/Math.h"

class GameObject;

struct PointerOverlay {
    /// The topmost object of the layer under a screen point that takes the pointer, or nullptr.
    GameObject* (*hitTest)(const Vector2& screenPoint) = nullptr;
    /// When the object is an element of the layer: true, with the screen point a tap on it
    /// would use and whether the layer draws it at all.
    bool (*locate)(const GameObject& object, Vector2& screenPoint, bool& drawn) = nullptr;
};

class PointerOverlays {
public:
    /// Adds a layer once (a second add of the same hit test does nothing).
    static void Add(const PointerOverlay& overlay);
    /// The topmost overlay object under the point, or nullptr.
    static GameObject* HitTest(const Vector2& screenPoint);
    /// True when some overlay owns the object; see PointerOverlay::locate.
    static bool Locate(const GameObject& object, Vector2& screenPoint, bool& drawn);
};
