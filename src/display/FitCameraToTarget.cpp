/*
 * Searches for a camera opening that shows the target, by trial rather than by formula. OnStart
 * records the camera's authored values, OnFrame watches the screen size and runs a short series of
 * fits, and AdjustPositions does one fit from those recorded values. Because each fit restarts
 * from them, repeated fits do not add up. AdjustPositions also stores the screen size it worked
 * with, which is what OnFrame compares against.
 */
#include "display/FitCameraToTarget.h"

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/World.h"

void FitCameraToTarget::Describe(TypeBuilder<FitCameraToTarget>& t) {
    t.field("xAxis", &FitCameraToTarget::xAxis)
        .field("yAxis", &FitCameraToTarget::yAxis)
        .field("targetCamera", &FitCameraToTarget::targetCamera)
        .field("targetBounds", &FitCameraToTarget::targetBounds)
        .field("shouldSendMessages", &FitCameraToTarget::shouldSendMessages)
        .call("AdjustPositions", &FitCameraToTarget::AdjustPositions);
}

// Must run before the first fit, which writes the recorded originals back into the camera.
void FitCameraToTarget::OnStart() {
    if (GameObject* target = targetBounds.Get())
        lastTargetBoundsPos = target->transform().position();
    if (Camera* camera = targetCamera.Get()) {
        originalCameraFOV = adjustedFOV = camera->fieldOfView;
        originalCameraOrthographicSize = adjustedOrtographicSize = camera->orthographicSize;
    }
}

// A size change sets the count to 5 and the same frame uses the first fit, so the count runs 4, 3,
// 2, 1, 0 and the broadcast goes out with the fifth. A further change during the series starts it
// again, which leaves one broadcast after the last change.
void FitCameraToTarget::OnFrame() {
    if (Screen::width() != lastScreenWidth || Screen::height() != lastScreenHeight)
        countdownSinceChange = 5;
    if (countdownSinceChange < 1) return;
    --countdownSinceChange;
    AdjustPositions();
    if (countdownSinceChange == 0 && shouldSendMessages)
        World::Broadcast("OnFitCameraToTargetResizeEvent");
}

void FitCameraToTarget::AdjustPositions() {
    // Stored before the early return below; otherwise a missing camera or box would restart the
    // countdown on every frame.
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
    Camera* camera = targetCamera.Get();
    GameObject* target = targetBounds.Get();
    const BoxCollider* box = target ? target->GetComponent<BoxCollider>() : nullptr;
    if (!camera || !box) {
        Log::Error("{}: FitCameraToTarget needs a camera and a target with a box collider",
                   gameObject().path());
        return;
    }
    camera->fieldOfView = originalCameraFOV;
    camera->orthographicSize = originalCameraOrthographicSize;
    const Vector3 p = target->transform().position();
    const float s = box->size().x;
    float right = 0, left = 0;
    // Reads the camera's present settings on each call, so it has to be repeated after every
    // widening step. Viewport x is 0 at the left edge of the view and 1 at the right.
    auto measure = [&] {
        right = camera->WorldToViewportPoint(Vector3(p.x + s, 0, p.z)).x;
        left = camera->WorldToViewportPoint(Vector3(p.x - s, 0, p.z)).x;
    };
    measure();
    // A camera that already shows both ends keeps its authored value.
    if (!(right < 1 && left > 0)) {
        // The cap ends a search that cannot succeed; an orthographic size has then grown by about
        // 100, and the camera keeps what was reached.
        for (int i = 0; i < 1000; ++i) {
            if (camera->orthographic)
                camera->orthographicSize += 0.1f;
            else
                camera->fieldOfView += 1.0f;
            measure();
            // The left test of the orthographic search reads -1, as the scenes were tuned with.
            if (right <= 1 && left >= (camera->orthographic ? -1.0f : 0.0f)) break;
        }
    }
    adjustedFOV = camera->fieldOfView;
    adjustedOrtographicSize = camera->orthographicSize;
    lastTargetBoundsPos = p;
}
