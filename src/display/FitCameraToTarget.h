#pragma once
// Widens a camera until a target box is in view: after each screen-size change, five fits on
// consecutive frames (late layout passes settle), each starting from the camera's authored
// field of view or orthographic size and growing it in small steps until both ends of the
// target's box lie inside the view.
#include <string>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class FitCameraToTarget : public Component {
public:
    std::string xAxis = "x";
    std::string yAxis = "y";
    ComponentRef<Camera> targetCamera;
    float originalCameraFOV = 0;
    float originalCameraOrthographicSize = 0;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    /// Carries the box collider that must fit.
    ObjectRef targetBounds;
    int countdownSinceChange = 5;
    float adjustedFOV = 0;
    float adjustedOrtographicSize = 0;
    Vector3 lastTargetBoundsPos{0};
    /// Broadcast "OnFitCameraToTargetResizeEvent" when a series of fits ends.
    bool shouldSendMessages = false;

    /// One fit.
    virtual void AdjustPositions();

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<FitCameraToTarget>& t);
};
