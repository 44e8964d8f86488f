#pragma once
// Small habits the menu screens share.
#include "platform/BoxCollider.h"
#include "platform/CanvasKeyFocus.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "screens/GenericDialogController.h"

namespace MenuScreen {
/// The back keys of a menu screen this frame: Escape (also the Android back key), the
/// controller's second button, the named "BButton" where the screen listens to it, Home, Menu.
/// None while a canvas dialog in front takes the keys.
inline bool BackKeyPressed(bool withBButton = true) {
    if (CanvasKeyFocus::HoldsKeys()) return false;
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1) ||
           (withBButton && Input::GetButtonDown("BButton")) || Input::GetKeyDown(KeyCode::Home) ||
           Input::GetKeyDown(KeyCode::Menu);
}

/// A screen starts with no dialog on record as visible.
inline void ClearVisibleDialog() {
    GenericDialogController::currentlyVisibleDialog = nullptr;
    GenericDialogController::isDialogVisible = false;
}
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
