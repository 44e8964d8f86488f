#pragma once
// Small habits the menu screens share.
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"

namespace MenuScreen {
/// Half the height of the object's box collider in the world (0 without one): the bars and
/// planes of the menus are placed by it.
inline float HalfHeight(const GameObject& o) {
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? box->bounds().extents.y : 0.0f;
}

/// Half the width of the object's box collider in the world (0 without one), also while the
/// object is hidden.
inline float HalfWidth(const GameObject& o) {
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? box->size().x * 0.5f * std::abs(o.transform().lossyScale().x) : 0.0f;
}

/// Moves the object to a world height, keeping x and depth.
inline void SetWorldY(GameObject& o, float y) {
    const Vector3 p = o.transform().position();
    o.transform().SetPosition({p.x, y, p.z});
}
}  // namespace MenuScreen
