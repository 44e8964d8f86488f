#pragma once
// An endlessly tiling backdrop built from one tile (the child named "1"): copies that mirror
// their neighbours line up to the right until they span six widths of the bounds box (in an
// even count, so the mirroring matches at the seam); whatever the parent's motion carries out
// past the left end moves behind the rightmost tile.
#include <deque>

#include "platform/BoxCollider2D.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class ParallaxNq : public Component {
public:
    /// Default: the object named "GameBgrBounds".
    ObjectRef gameBounds;
    int offsetMultiplier = 3;
    ComponentRef<BoxCollider2D> gameBoundsCollider;
    ComponentRef<BoxCollider2D> myCollider;
    std::deque<ObjectRef> bgrQueue;
    float minX = 0, maxX = 0;

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<ParallaxNq>& t);

private:
    /// Recomputes minX and maxX; with recycle, moves tiles past the left end to the right.
    void Span(bool recycle);
    float LeftEnd() const;
    float boundsWidth_ = 0;
    float boundsX_ = 0;
};
