// The helpers of Util that need rigid bodies and colliders, kept apart so that programs that do
// not use them need not link the physics backend.
#include "display/Util.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace {
// Width and height of what obj draws, measured by its colliders.
Vector2 MeasureByCollider(GameObject& obj) {
    if (auto* flat = obj.GetComponent<BoxCollider2D>()) {
        bool wasEnabled = flat->enabled();
        flat->SetEnabled(true);
        Vector3 size = flat->bounds().size();
        flat->SetEnabled(wasEnabled);
        return {size.x, size.y};
    }
    if (auto* solid = obj.GetComponent<Collider>()) {
        Vector3 size = solid->bounds().size();
        return {size.x, size.y};
    }
    return {0, 0};
}
}  // namespace

void Util::ResetPhysic(GameObject& o) {
    auto* body = o.GetComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
}

void Util::FitIntoBoxCollider(GameObject& obj, const BoxCollider& box,
                              float offsetPercentFraction) {
    obj.transform().SetLocalScale(Vector3(1));
    Vector2 size = MeasureByCollider(obj);
    Vector3 boxSize = box.bounds().size();
    float targetW = boxSize.x * offsetPercentFraction;
    float targetH = boxSize.y * offsetPercentFraction;
    if (!(size.x > 0) || !(size.y > 0) || !(targetW > 0) || !(targetH > 0)) {
        // nothing to measure against: a division by zero would give an infinite scale
        Log::Error("Util.FitIntoBoxCollider: cannot fit {} ({}x{}) into a {}x{} box", obj.path(),
                   size.x, size.y, targetW, targetH);
        return;
    }
    // Start just above the width fit and step down until both sides fit strictly.
    float f = targetW / size.x + 0.01f;
    for (int step = 0; step < 10000001 && !(size.x * f < targetW && size.y * f < targetH); ++step)
        f -= 0.001f;
    obj.transform().SetLocalScale(Vector3(f));
}
