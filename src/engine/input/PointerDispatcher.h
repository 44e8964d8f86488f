#pragma once
// Pointer steps on objects: press, drag, release and leave, from a ray through the primary
// pointer against the colliders. Overlay layers (the canvas) are asked first; then cameras are
// tried from the highest depth down, so a GUI camera drawn on top takes the press before the
// world behind it; the first hit wins.
//  - press: the pointer went down over the object;
//  - drag: every later frame the pointer stays down after a press on the object;
//  - release: the pointer went up after a press on the object, wherever it is now;
//  - leave: the pointer moved off the object it pressed or hovered.
#include "engine/core/EngineSubsystem.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

class PointerDispatcher : public EngineSubsystem {
public:
    void DispatchPointer() override;
    void SceneUnloading() override;

    /// The object a press at this screen point (pixels, origin bottom-left) would reach: the
    /// topmost overlay element, else the first collider hit through the cameras from the top
    /// down; nullptr for nothing.
    static GameObject* ObjectUnder(const Vector2& pointer);
    /// The object pressed and not yet released (empty when none or destroyed).
    GameObject* pressed() const { return pressed_.Get(); }
    /// The object under the pointer at the last dispatch.
    GameObject* hovered() const { return hovered_.Get(); }

private:
    ObjectRef pressed_;
    ObjectRef hovered_;
};
