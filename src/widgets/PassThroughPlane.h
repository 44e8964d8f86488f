#pragma once
// A large flat object with a collider behind a group of buttons: dragging anywhere on it, also
// when the drag starts on one of its buttons, moves the whole group. The buttons that sit on it
// forward their pointer steps (MouseDownFromButton and the like), so a press that starts on a
// button drives the plane exactly like a press on the plane.
#include "platform/Math.h"
#include "widgets/IButtonHandler.h"

template <typename T>
class TypeBuilder;

/// A plane through a point, facing along a normal.
struct HitPlane {
    Vector3 point{0};
    Vector3 normal{0, 0, 1};
};

class PassThroughPlane : public IButtonHandler {
public:
    HitPlane planeHit;

    /// Whether a dialog is up in front of the plane (one it does not lie in).
    bool DialogInFront() const;

    /// Where the ray from the main camera through the pointer meets planeHit; the zero vector
    /// when the ray runs parallel to it or meets it behind the camera.
    Vector3 GetHitPoint() const;

    /// Steps forwarded by the buttons on the plane; each runs the plane's own step.
    virtual void MouseUpFromButton() { OnPointerRelease(); }
    virtual void MouseDownFromButton() { OnPointerPress(); }
    virtual void MouseDragFromButton() { OnPointerDrag(); }

    /// Sets planeHit through the plane's position.
    void OnStart() override;
    static void Describe(TypeBuilder<PassThroughPlane>& t);

protected:
    static Vector3 HitPointOn(const HitPlane& plane);
};
