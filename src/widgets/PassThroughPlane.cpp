/*
 * Gives draggable planes their pointer position in world space, by meeting the main camera's
 * pointer ray with a plane fixed at start.
 */
#include "widgets/PassThroughPlane.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ModalStack.h"
#include "platform/Registration.h"
#include "platform/Transform.h"

void PassThroughPlane::Describe(TypeBuilder<PassThroughPlane>& t) {
    // GenericButton sends these exact strings through TellContainer, so both sides must be renamed
    // together.
    t.call("MouseUpFromButton", &PassThroughPlane::MouseUpFromButton)
        .call("MouseDownFromButton", &PassThroughPlane::MouseDownFromButton)
        .call("MouseDragFromButton", &PassThroughPlane::MouseDragFromButton);
}

bool PassThroughPlane::DialogInFront() const {
    return !ModalStack::Reaches(gameObject());
}

void PassThroughPlane::OnStart() {
    // Facing along z, the plane stays valid while the object slides in x or y.
    planeHit = HitPlane{transform().position(), Vector3(0, 0, 1)};
}

Vector3 PassThroughPlane::HitPointOn(const HitPlane& plane) {
    const Camera* camera = Camera::main();
    if (!camera) return Vector3(0);
    Vector3 pointer = Input::mousePosition();
    Ray ray = camera->ScreenPointToRay(Vector2(pointer.x, pointer.y));
    float facing = glm::dot(plane.normal, ray.direction);
    if (std::fabs(facing) < 1e-6f) return Vector3(0);
    // The facing test above keeps this divisor away from zero; a negative result means the plane
    // lies behind the ray's start.
    float distance = glm::dot(plane.point - ray.origin, plane.normal) / facing;
    if (distance < 0) return Vector3(0);
    return ray.GetPoint(distance);
}

Vector3 PassThroughPlane::GetHitPoint() const {
    return HitPointOn(planeHit);
}
