/*
 * Turns the object by a fixed step per frame, after an optional random start angle about z that
 * leaves x and y alone.
 */
#include "display/RotationScript.h"

#include "platform/Random.h"
#include "platform/Registration.h"

void RotationScript::Describe(TypeBuilder<RotationScript>& t) {
    t.field("rotate", &RotationScript::rotate)
        .field("speed", &RotationScript::speed)
        .field("shouldRandomizeStartingRotation", &RotationScript::shouldRandomizeStartingRotation);
}

void RotationScript::OnStart() {
    if (!shouldRandomizeStartingRotation) return;
    Vector3 angles = transform().localEulerAngles();
    angles.z = static_cast<float>(Random::Range(0, 360));
    transform().SetLocalEulerAngles(angles);
}

void RotationScript::OnFrame() {
    // The step is not scaled by time: 2 degrees per frame is 120 degrees a second at 60 frames.
    if (rotate) transform().Rotate(speed, Space::Self);
}
