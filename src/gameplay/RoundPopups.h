#pragma once
// The round's hit pop-ups: a small "+1" where each can scores, and a bigger one under the score
// card when a throw brings its third can down.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class RoundPopups : public Component {
public:
    ObjectRef canScored;      // template shown at a can that scores
    ObjectRef threeInAThrow;  // template shown at the third can of one throw

    /// A can counted itself out at `at` (world); the shared count of this throw's cans is up
    /// to date.
    void CanScored(const Vector3& at);
    static void Describe(TypeBuilder<RoundPopups>& t);
};
