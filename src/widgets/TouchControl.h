#pragma once
// An on-screen virtual pad of four touch areas seen by the "GUICamera": left, right, shoot and
// jump, read into per-frame flags. Nothing in the game creates or reads one; scenes may.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class TouchControl : public Component {
public:
    ObjectRef guiLeft, guiRight, guiShoot, guiJump;
    float moveSpeed = 5;
    float jumpForce = 50;
    float maxJumpVelocity = 2;
    Vector3 bottomLeftPosition{0}, bottomRightPosition{0};
    float jumpTouchButtonStartTime = 0;
    bool moveLeft = false, moveRight = false, doJump = false, doSmallJump = false;
    bool isFiring = false, shouldStopJump = false;

    /// Activates or deactivates the pad.
    void Show(bool shouldShow);
    /// Kept for callers; the pad shows its fire area always.
    void ShowFireButton(bool) {}

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<TouchControl>& t);
};
