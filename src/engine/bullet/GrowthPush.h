#pragma once
// A shape that grows while the world does not move it (a kinematic body or scenery whose scale
// code changes, such as a blast) pushes the dynamic bodies it reaches outward, as a growing
// solid would. Bullet would only move them out of the overlap, which gives them no speed: a
// blast would nudge its neighbours aside instead of throwing them.
#include <vector>

#include "platform/Math.h"

class btCollisionWorld;
struct PhysicsBody;

namespace GrowthPush {
/// Each collider's half extents along its own axes, as the body's shapes are built now.
std::vector<Vector3> Extents(const PhysicsBody& body);
/// True when some collider reaches further along some axis than it did with `before`.
bool Grew(const std::vector<Vector3>& before, const std::vector<Vector3>& now);
/// Gives each dynamic body the grower overlaps at least the speed, along the contact normal,
/// at which the grower's surface there moved out over the last dt seconds (its extents having
/// been `before`): one impulse at the deepest contact point, which sets it spinning too.
void Push(btCollisionWorld& world, const PhysicsBody& grower, const std::vector<Vector3>& before,
          float dt);
}  // namespace GrowthPush
