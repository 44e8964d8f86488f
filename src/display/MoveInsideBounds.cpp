/*
 * Moves the object by speed on each physics step and wraps its x position around a box. OnStart
 * finds the box and measures the object once; OnPhysicsStep derives the limits afresh, so a moved
 * or rescaled box takes effect at once.
 */
#include "display/MoveInsideBounds.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Renderer.h"
#include "platform/World.h"

void MoveInsideBounds::Describe(TypeBuilder<MoveInsideBounds>& t) {
    t.field("speed", &MoveInsideBounds::speed)
        .field("bounds", &MoveInsideBounds::bounds)
        .field("shouldStopMoving", &MoveInsideBounds::shouldStopMoving)
        .call("StopMoving", &MoveInsideBounds::StopMoving);
}

void MoveInsideBounds::OnStart() {
    if (!bounds) bounds = ObjectRef(World::Find("GameBgrBounds"));
    const auto* renderer = GetComponent<Renderer>();
    // Without a renderer the size is zero, and the object wraps with its position exactly at the
    // box side.
    rendererBounds = renderer ? renderer->bounds() : Bounds{transform().position(), Vector3(0)};
    GameObject* b = bounds.Get();
    if (b) boundsCollider = b->GetComponent<BoxCollider2D>();
    if (!boundsCollider)
        Log::Error("{}: MoveInsideBounds has no bounds with a 2D box; it stays put",
                   gameObject().path());
}

void MoveInsideBounds::OnPhysicsStep() {
    const BoxCollider2D* box = boundsCollider.Get();
    if (shouldStopMoving || !box) return;
    const Transform& bt = box->transform();
    const float wb = box->size.x * bt.localScale().x, hb = box->size.y * bt.localScale().y;
    const Vector3 c = bt.position();
    const float halfWidth = rendererBounds.extents.x;
    minX = c.x - wb / 2 - halfWidth;
    maxX = c.x + wb / 2 + halfWidth;
    minY = c.y - hb / 2;
    maxY = c.y + hb / 2;
    Vector3 p = transform().position() + speed;
    // The test depends on direction, so an object just placed at one limit is not sent back. With
    // limits -11 and 11 and speed -0.2, a step from -10.9 gives -11.1, which becomes 11.
    if (speed.x < 0 && p.x < minX)
        p.x = maxX;
    else if (speed.x > 0 && p.x > maxX)
        p.x = minX;
    transform().SetPosition(p);
}
