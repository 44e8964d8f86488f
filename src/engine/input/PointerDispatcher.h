#pragma once
// Pointer steps on objects: press, drag, release and leave, from a ray through the primary
// pointer against the colliders. Overlay layers (the canvas) are asked first; then cameras are
// tried from the highest depth down, so a GUI camera drawn on top takes the press before the
// world behind it; the first hit wins.
//  - press: the pointer went down over the object;
//  - drag: every later frame the pointer stays down after a press on the object;
//  - release: the pointer went up after a press on the object, wherever it is now;
//  - leave: the pointer moved off the object it pressed or hovered.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

class Camera;

class PointerDispatcher : public EngineSubsystem {
public:
    void DispatchPointer() override;
    void SceneUnloading() override;
    /// A press under way when the app pauses or resumes is dropped, with the input behind it.
    void AppPaused(bool paused) override;

    /// The object a press at this screen point (pixels, origin bottom-left) would reach: the
    /// topmost overlay element, else the first collider hit through the cameras from the top
    /// down; nullptr for nothing.
    static GameObject* ObjectUnder(const Vector2& pointer);
    /// The object pressed and not yet released (empty when none or destroyed).
    GameObject* pressed() const { return pressed_.Get(); }
    /// The object under the pointer at the last dispatch.
    GameObject* hovered() const { return hovered_.Get(); }

private:
    /// ObjectUnder, but a pointer that only hovers casts its ray again only when it or some
    /// transform moved: the same ray through an unmoved scene hits the same collider. A press
    /// always casts, so a collider switched on or off under a still pointer is found by a tap
    /// at once and by a hover once anything moves.
    GameObject* ObjectUnderPointer(const Vector2& pointer, bool pressing);

    ObjectRef pressed_;
    ObjectRef hovered_;
    // The last ray cast, and what it was cast through.
    struct LastRay {
        bool cast = false;
        Vector2 pointer{0};
        int screenWidth = 0, screenHeight = 0;
        std::uint64_t stamp = 0;
        ObjectRef hit;
        bool hitSomething = false;
    } lastRay_;
    std::vector<Camera*> cameras_;
};
