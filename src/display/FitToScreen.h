#pragma once
// Scales an object so it fits the visible area of its camera in both dimensions, measured by
// the 2D box of a child named "FitBounds", else its own 2D box, else its own collider; never
// beyond maxScaling. Runs again whenever the screen size changes.
#include <functional>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class FitToScreen : public Component {
public:
    float lastScreenWidth = 0;
    float lastScreenHeight = 0;
    float maxScaling = 1.0f;
    ComponentRef<Camera> theCamera;

    virtual void AdjustPositions();

    void OnCreate() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<FitToScreen>& t);

protected:
    /// The main camera, or the "GUICamera" when the main one is not orthographic.
    void FindCamera();
    /// The visible area's width and height at depth 0, in world units.
    Vector2 VisibleSize() const;
    /// Twice the measuring box's extents in x and y (0 without any collider).
    Vector2 MeasuredSize();
    /// False (and a log line) when the visible area has no size.
    bool ViewHasSize(bool hasSize) const;
    /// Lowers k in steps of 0.001 from start until fits(k); never to 0 or below.
    float StepDown(float start, const std::function<bool(float)>& fits) const;
};
