#pragma once
// A flat interface layer drawn over the 3D view in screen pixels, whatever the cameras do. The
// canvas object's descendants that carry a RectTransform are its elements, laid out from the
// screen's rect (divided by the CanvasScaler's factor, when there is one) parent first, and drawn
// in tree order after every camera. Canvases of a higher sortingOrder draw later. A canvas takes
// the pointer before the 3D colliders under it: the topmost element that takes pointer input
// (an image with raycastTarget), or the button or slider holding it, gets the pointer steps.
// Layout runs before the pointer steps, before drawing, and whenever ForceUpdateCanvases asks.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;
class RectTransform;

class Canvas final : public Component {
public:
    int sortingOrder = 0;

    /// Pixels per canvas unit at the last layout (1 without a CanvasScaler).
    float scaleFactor() const { return scaleFactor_; }
    /// The root rect's size in canvas units at the last layout: the screen over scaleFactor.
    Vector2 size() const { return size_; }
    /// Elements of the last layout in drawing order (valid until objects are destroyed).
    const std::vector<RectTransform*>& elements() const { return elements_; }

    /// Lays this canvas out now.
    void UpdateLayout();
    /// Lays this canvas out unless it already was this frame (the key focus asks where its
    /// buttons are without a pointer to lay it out).
    void EnsureLaidOut();
    /// Lays out every live canvas now.
    static void ForceUpdateCanvases();
    /// Live canvases (enabled, on active objects) in drawing order.
    static std::vector<Canvas*> All();
    /// The object that a press at the screen point lands on in the canvases, or nullptr. Lays
    /// the canvases out first.
    static GameObject* Raycast(const Vector2& screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    static void Describe(TypeBuilder<Canvas>& t);

private:
    friend class CanvasLayout;
    float scaleFactor_ = 1;
    long long laidOutAt_ = -1;
    Vector2 size_{0};
    std::vector<RectTransform*> elements_;
};
