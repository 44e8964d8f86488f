/*
 * Lays a row of tiles at start and then keeps it filled by moving tiles from the left end to the
 * right. OnStart measures the bounds box, places the first tile and adds copies under the same
 * parent; OnPhysicsStep calls Span to recycle. Span keeps minX and maxX, the outer edges of the
 * row, which the building loop uses to decide when the row is long enough.
 */
#include "display/ParallaxNq.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace {
// A tile with nothing to render counts as a zero-width point at its position.
Bounds RenderedBounds(const GameObject& tile) {
    if (const auto* r = tile.GetComponentInChildren<Renderer>()) return r->bounds();
    return Bounds{tile.transform().position(), Vector3(0)};
}

void SetX(GameObject& tile, float x) {
    Vector3 p = tile.transform().position();
    tile.transform().SetPosition(Vector3(x, p.y, p.z));
}
}  // namespace

void ParallaxNq::Describe(TypeBuilder<ParallaxNq>& t) {
    t.field("gameBounds", &ParallaxNq::gameBounds)
        .field("offsetMultiplier", &ParallaxNq::offsetMultiplier);
}

// With the box centred at 0, a width of 10 and a multiplier of 3, this is 0 - 5 - 30 = -35.
float ParallaxNq::LeftEnd() const {
    return boundsX_ - boundsWidth_ / 2 - boundsWidth_ * static_cast<float>(offsetMultiplier);
}

void ParallaxNq::OnStart() {
    if (!gameBounds) gameBounds = ObjectRef(World::Find("GameBgrBounds"));
    if (GameObject* b = gameBounds.Get()) gameBoundsCollider = b->GetComponent<BoxCollider2D>();
    myCollider = GetComponent<BoxCollider2D>();
    Transform* firstTransform = transform().Find("1");
    const BoxCollider2D* box = gameBoundsCollider.Get();
    // Returning here leaves the queue empty, which makes OnPhysicsStep do nothing.
    if (!box || !firstTransform) {
        Log::Error("{}: ParallaxNq needs bounds with a 2D box and a first tile named \"1\"",
                   gameObject().path());
        return;
    }
    boundsWidth_ = box->size.x * box->transform().localScale().x;
    boundsX_ = box->transform().position().x;
    GameObject& first = firstTransform->gameObject();
    bgrQueue.assign(1, first.ref());
    SetX(first, LeftEnd());
    Span(false);

    GameObject* previous = &first;
    // With tiles and box both 10 wide, the row stops at six tiles, spanning 60. Tiles 12 wide
    // reach 60 with five, and the odd count adds a sixth. The limit on i stops at 30 tiles when
    // they are too narrow to fill the span.
    for (int i = 1; (i < 30 && maxX - minX < 6 * boundsWidth_) || bgrQueue.size() % 2 == 1; ++i) {
        GameObject* tile = World::Instantiate(first, first.transform().parent());
        if (!tile) break;
        Vector3 scale = previous->transform().localScale();
        // Flips the sign of the previous tile's x scale, so the mirroring alternates along the
        // row.
        tile->transform().SetLocalScale(Vector3(-scale.x, scale.y, scale.z));
        Bounds prev = RenderedBounds(*previous);
        // Centres the copy half a tile beyond the previous right edge, so the two edges meet.
        SetX(*tile, prev.max().x + prev.extents.x);
        bgrQueue.push_back(tile->ref());
        Span(false);
        previous = tile;
    }
}

void ParallaxNq::OnPhysicsStep() {
    if (!bgrQueue.empty()) Span(true);
}

void ParallaxNq::Span(bool recycle) {
    minX = 9999;
    maxX = -99999;
    for (const ObjectRef& ref : bgrQueue)
        if (GameObject* tile = ref.Get()) {
            Bounds b = RenderedBounds(*tile);
            minX = std::min(minX, b.min().x);
            maxX = std::max(maxX, b.max().x);
        }
    if (!recycle) return;
    const float leftEnd = LeftEnd();
    // Needs the maxX computed above. With maxX 25 and tiles 10 wide, the first one recycled goes
    // to 30 and the next to 40.
    for (const ObjectRef& ref : bgrQueue) {
        GameObject* tile = ref.Get();
        if (!tile) continue;
        Bounds b = RenderedBounds(*tile);
        if (b.max().x >= leftEnd) continue;
        SetX(*tile, maxX + b.extents.x);
        // Two tiles leaving in one step must not land on the same spot.
        maxX += 2 * b.extents.x;
    }
}
