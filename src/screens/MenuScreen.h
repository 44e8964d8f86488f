#pragma once
// Small habits the menu screens share.
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"

namespace MenuScreen {
/// Half the height of the object's box collider in the world (0 without one): the bars and
/// planes of the menus are placed by it.
inline float HalfHeight(const GameObject& o) {
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? box->bounds().extents.y : 0.0f;
}

/// Moves the object to a world height, keeping x and depth.
inline void SetWorldY(GameObject& o, float y) {
    const Vector3 p = o.transform().position();
    o.transform().SetPosition({p.x, y, p.z});
}
}  // namespace MenuScreen
