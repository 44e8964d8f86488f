#pragma once
// Small habits the menu screens share.
#include "platform/Input.h"
#include "screens/GenericDialogController.h"

namespace MenuScreen {
/// The back keys of a menu screen this frame: Escape (also the Android back key), the
/// controller's second button, the named "BButton" where the screen listens to it, Home, Menu.
inline bool BackKeyPressed(bool withBButton = true) {
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1) ||
           (withBButton && Input::GetButtonDown("BButton")) || Input::GetKeyDown(KeyCode::Home) ||
           Input::GetKeyDown(KeyCode::Menu);
}

/// A screen starts with no dialog on record as visible.
inline void ClearVisibleDialog() {
    GenericDialogController::currentlyVisibleDialog = nullptr;
    GenericDialogController::isDialogVisible = false;
}
}  // namespace MenuScreen
